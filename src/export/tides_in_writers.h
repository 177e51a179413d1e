#pragma once
// What each writer of the export adds for the tides beside its days: a
// writer calls these from blocks of its own, and they add nothing for a
// place or a day without tides, nor when tides are not asked.
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "export/export_types.h"

namespace quorvale::exporting {

// CSV (tide_columns.cpp). The header's tide columns: "tides", "tide_note"
// in day rows; "height", "unit", "note" in period rows, where each high and
// low is a row of its own (kind "tide", event "high" or "low", its instant
// as start, peak and end).
std::vector<std::string> tideCsvHeader(Rows rows);
// A day row's tide fields: the short text ("H 05:26 0.9 ft; L 09:51 0.5
// ft") and, on the place's first day, the notice with the station's
// source and licence; empty fields for a day without tides.
std::vector<std::string> tideCsvDayFields(const PlaceRecord& place, const DayRecord& record);
// The day's tide rows in period mode, each led by `lead` (the place's
// fields when the document has several places); written to out as CSV.
void writeTideCsvRows(std::ostream& out, const DocumentInfo& info, const PlaceRecord& place,
                      const DayRecord& record, const std::vector<std::string>& lead);

// The table (tide_columns.cpp): the column's title, a day's cell, and the
// closing lines (the notice and each station).
inline constexpr const char* tideTableTitle = "Tides";
std::string tideTableCell(const PlaceRecord& place, const DayRecord& record, HourClock hours);
std::string tideTableNote(const DocumentInfo& info);

// JSON (tide_json_beside.cpp): a place's "tides" object (the notice, the
// unit, the station with its distance, bearing, source and licence) and a
// day's "tides" list of highs and lows.
nlohmann::ordered_json placeTidesJson(const PlaceRecord& place);
nlohmann::ordered_json dayTidesJson(const PlaceRecord& place, const DayRecord& record);

// The calendar (tide_events.cpp): the calendar's description (the notice and
// the stations), and a day's highs and lows as instant events ("High 1.9 ft
// 14:22"), written folded to out; stamp is the DTSTAMP value.
std::string tideCalendarNote(const DocumentInfo& info);
void writeTideEvents(std::ostream& out, const PlaceRecord& place, const DayRecord& record,
                     const std::string& stamp, HourClock hours);

// The page (tide_day_chart.cpp): the style of the tide charts, the head's
// paragraph (the notice and the stations), and a day's tide curve with its
// highs and lows marked and listed, on the place's one scale of height.
std::string tidePageStyle(const DocumentInfo& info);
std::string tidePageNote(const DocumentInfo& info);
void writeDayTideChart(std::ostream& out, const PlaceRecord& place, const DayRecord& record,
                       HourClock clockHours);

}  // namespace quorvale::exporting
