#include "export/table_writer.h"

#include <any>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "export/local_time_text.h"
#include "export/periods.h"
#include "export/rating.h"
#include "export/tides_in_writers.h"
#include "export/writer_text.h"
#include "export/writers.h"

namespace quorvale::exporting {

using Row = std::vector<std::string>;

namespace {

// Columns are as wide as their widest cell, in characters.
void writeRows(std::ostream& out, const std::vector<Row>& rows) {
    std::vector<std::size_t> widths;
    for (const Row& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size());
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], characterCount(row[i]));
        }
    }
    for (const Row& row : rows) {
        std::string text;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += "  ";
            text += row[i];
            if (i + 1 < row.size()) text.append(widths[i] - characterCount(row[i]), ' ');
        }
        out << text << '\n';
    }
}

// A period's time is starred when it comes within an hour of the sun's
// rising or setting.
bool nearSun(const DayRecord& record, events::EventKind kind, events::UtSeconds at) {
    for (const Period& period : record.periods) {
        if (period.event == kind && std::abs(period.peak - at) < 60) return period.nearSun;
    }
    return false;
}

std::string clocks(const PlaceRecord& place, const DayRecord& record, events::EventKind kind,
                   std::string_view none) {
    const std::vector<events::UtSeconds> times = timesOf(record.day, kind);
    if (times.empty()) return std::string(none);
    std::string text;
    for (events::UtSeconds at : times) {
        if (!text.empty()) text += ' ';
        text += clockText(localClockAt(*place.zone, at));
        if (nearSun(record, kind, at)) text += '*';
    }
    return text;
}

// The zone's abbreviation for the day, "CST>CDT" on the day the clock changes.
std::string zoneOfDay(const PlaceRecord& place, const events::LocalDay& day) {
    const std::string first = place.zone->offsetAt(day.start).abbreviation;
    const std::string last = place.zone->offsetAt(day.end - 1).abbreviation;
    return first == last ? first : first + ">" + last;
}

// The cell of a rise or set that does not happen: "up" or "down" all day, else "-".
std::string_view noneText(events::AllDay allDay) {
    const std::string_view name = allDayName(allDay);
    return name.empty() ? "-" : name;
}

std::string ratingCell(const DayRecord& record) {
    return std::string(labelText(record.rating.label)) + " " +
           fixedText(record.rating.score, scoreDecimals);
}

Row accurateRow(const PlaceRecord& place, const DayRecord& record) {
    using events::EventKind;
    const events::LocalDay& day = record.day;
    if (day.skipped) {
        return {dateText(day.date),
                std::string(weekdayText(day.date)),
                "skipped",
                "",
                "",
                "",
                "",
                "",
                "",
                "",
                place.zone->offsetAt(day.start).abbreviation};
    }
    const std::string_view sunNone = noneText(day.sun);
    const std::string_view moonNone = noneText(day.moon);
    const int percent = int(day.moonAtNoon.illuminatedFraction * 100 + 0.5);
    return {dateText(day.date),
            std::string(weekdayText(day.date)),
            clocks(place, record, EventKind::moonOverhead, "-"),
            clocks(place, record, EventKind::moonUnderfoot, "-"),
            clocks(place, record, EventKind::moonrise, moonNone),
            clocks(place, record, EventKind::moonset, moonNone),
            clocks(place, record, EventKind::sunrise, sunNone),
            clocks(place, record, EventKind::sunset, sunNone),
            std::to_string(percent) + "% " + day.moonAtNoon.name,
            ratingCell(record),
            zoneOfDay(place, day)};
}

Row classicRow(const DayRecord& record) {
    const ClassicTimes& classic = *record.classic;
    return {dateText(record.day.date), std::string(weekdayText(record.day.date)),
            classic.overheadText,      classic.underfootText.empty() ? "-" : classic.underfootText,
            ratingCell(record),        classic.zoneLabel};
}

}  // namespace

void beginTable(std::ostream&, const DocumentInfo&) {}

void tablePlaceBegin(PlaceWriting& w) {
    const PlaceRecord& place = w.place;
    if (w.index > 0) w.out << '\n';
    // A table is read on a terminal: a name's controls would act on it.
    w.out << withoutControls(place.name) << "  " << fixedText(place.latitudeDeg, 4) << ", "
          << fixedText(place.longitudeDeg, 4) << "  " << place.zoneName << "  ("
          << methodName(w.info.method) << ")\n";
    // The rows are held to the place's end: a column is as wide as its widest cell.
    std::vector<Row> rows;
    if (w.info.method == Method::classic) {
        rows.push_back({"Date", "Day", "Overhead", "Underfoot", "Rating", "Zone"});
    } else {
        rows.push_back({"Date", "Day", "Overhead", "Underfoot", "Moonrise", "Moonset", "Sunrise",
                        "Sunset", "Moon", "Rating", "Zone"});
    }
    if (w.info.tides) rows.back().push_back(tideTableTitle);
    w.held = std::move(rows);
}

void tableDay(PlaceWriting& w, const DayRecord& record) {
    std::any_cast<std::vector<Row>&>(w.held).push_back(
        record.classic ? classicRow(record) : accurateRow(w.place, record));
    if (w.info.tides)
        std::any_cast<std::vector<Row>&>(w.held).back().push_back(tideTableCell(w.place, record));
}

void tablePlaceEnd(PlaceWriting& w) { writeRows(w.out, std::any_cast<std::vector<Row>&>(w.held)); }

void endTable(std::ostream& out, const DocumentInfo& info) {
    out << "\nMajor periods: " << info.majorMinutes
        << " minutes centred on the moon overhead and underfoot; minor periods: "
        << info.minorMinutes << " minutes on moonrise and moonset";
    if (info.method == Method::accurate) out << "; * within an hour of sunrise or sunset";
    out << ".\nRating of the day: ";
    for (RatingLabel label : labelsHighFirst) {
        out << (label == labelsHighFirst.front() ? "" : ", ") << labelText(label) << ' '
            << labelWords(label);
    }
    out << ".\n";
    out << tideTableNote(info);
}

}  // namespace quorvale::exporting
