#pragma once
// The tides of one place as a table, CSV, JSON, a calendar or a page: each
// says once that the tides are astronomical predictions, not for
// navigation, and names the station with its source and licence.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "events/time_zone.h"
#include "export/export_types.h"
#include "tidedays/tide_days.h"

namespace quorvale::exporting {

// What a tide writer is given: the place, its station and its days.
struct TideDocument {
    std::string placeName;  // "Key West, FL, US"
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    std::string zoneName;                          // "America/New_York"
    std::shared_ptr<const events::TimeZone> zone;  // the place's clock; never null
    const tides::TideStation* station = nullptr;   // never null
    tidedays::StationNear near;                    // the station from the place
    tidedays::HeightUnit unit = tidedays::HeightUnit::metres;
    std::vector<tidedays::TideDay> days;  // in date order; the page needs their curves
    int curveStepSeconds = 0;             // the step of the days' curves (the page's)
    std::string programVersion;           // "2.0.0"
    events::UtSeconds stamp = 0;          // the calendar's DTSTAMP
};

// Writes the document in the format to out.
void writeTides(std::ostream& out, Format format, const TideDocument& document);

// The writers, one a format (tide_table.cpp, tide_csv.cpp ...).
void writeTideTable(std::ostream& out, const TideDocument& document);
void writeTideCsv(std::ostream& out, const TideDocument& document);
void writeTideJson(std::ostream& out, const TideDocument& document);
void writeTideIcs(std::ostream& out, const TideDocument& document);
void writeTideHtml(std::ostream& out, const TideDocument& document);

// What the writers share (tide_text.cpp).
// "1.9 ft", "0.58 m": a height in the document's unit, to 0.1 ft or 0.01 m
// as people read it; dataDecimals gives 0.01 ft or 0.001 m for the data
// formats.
std::string tideHeightText(const TideDocument& document, double metres, bool withUnit = true);
std::string tideHeightData(const TideDocument& document, double metres);
std::string_view tideKind(const tides::TideExtreme& extreme);  // "high", "low"
// "Key West, Florida (noaa/8724580), 1 km SW of the place; heights in ft
// above MLLW": the station as the outputs name it.
std::string tideStationLine(const TideDocument& document);
// "Source: NOAA (...); licence: public domain. Credit ..."
std::string tideSourceLine(const TideDocument& document);

}  // namespace quorvale::exporting
