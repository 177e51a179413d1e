#include "export/csv_writer.h"

#include <vector>

#include "export/local_time_text.h"
#include "export/rating.h"
#include "export/tides_in_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

using Row = std::vector<std::string>;

void writeRow(std::ostream& out, const Row& row) {
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i > 0) out << ',';
        out << csvField(row[i]);
    }
    out << "\r\n";
}

void append(Row& row, std::initializer_list<std::string> fields) {
    row.insert(row.end(), fields.begin(), fields.end());
}

// The classic method names its clock as the chart does, which may change
// with the daylight hour from day to day.
Row placeFields(const PlaceRecord& place, const DayRecord* record = nullptr) {
    const bool classicLabel = record && record->classic && !record->classic->zoneLabel.empty();
    return {csvText(place.name), fixedText(place.latitudeDeg, 4), fixedText(place.longitudeDeg, 4),
            classicLabel ? record->classic->zoneLabel : place.zoneName};
}

// The day's times of one kind from the from-th up to the to-th, separated by
// a blank (a day seldom holds two overheads or sunrises, but it can).
// An instant on the place's clock, to the minute or (--seconds) the second.
std::string isoTime(const DocumentInfo& info, const PlaceRecord& place, events::UtSeconds at) {
    return info.seconds ? isoLocalSecondsText(localClockAt(*place.zone, at, 1))
                        : isoLocalText(localClockAt(*place.zone, at));
}

std::string isoTimes(const DocumentInfo& info, const PlaceRecord& place,
                     const std::vector<events::UtSeconds>& times, std::size_t from,
                     std::size_t to) {
    std::string text;
    for (std::size_t i = from; i < times.size() && i < to; ++i) {
        if (!text.empty()) text += ' ';
        text += isoTime(info, place, times[i]);
    }
    return text;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first);
}

void writeDayRow(std::ostream& out, const DocumentInfo& info, const PlaceRecord& place,
                 const DayRecord& record) {
    const events::LocalDay& day = record.day;
    Row row;
    if (info.severalPlaces) row = placeFields(place, &record);
    append(row, {dateText(day.date), std::string(weekdayText(day.date))});
    if (!info.severalPlaces) {
        const Row fields = placeFields(place, &record);
        row.insert(row.end(), fields.begin(), fields.end());
    }
    constexpr std::size_t all = std::size_t(-1);
    if (day.skipped) {
        // A date the clock never showed: no times, and "skipped" for its label.
        append(row, {"", "", "", "", "", "", "", "", "", "", "", "", "skipped"});
        if (info.tides) append(row, {"", ""});
        writeRow(out, row);
        return;
    }
    if (record.classic) {
        // The classic prime times as the classic table prints them.
        append(row, {trimmed(record.classic->overheadText), trimmed(record.classic->underfootText),
                     "", "", "", "", "", "", "", "", ""});
    } else {
        using events::EventKind;
        const auto rises = timesOf(day, EventKind::moonrise);
        const auto sets = timesOf(day, EventKind::moonset);
        append(row, {isoTimes(info, place, timesOf(day, EventKind::moonOverhead), 0, all),
                     isoTimes(info, place, timesOf(day, EventKind::moonUnderfoot), 0, all),
                     isoTimes(info, place, rises, 0, 1), isoTimes(info, place, rises, 1, all),
                     isoTimes(info, place, sets, 0, 1), isoTimes(info, place, sets, 1, all),
                     isoTimes(info, place, timesOf(day, EventKind::sunrise), 0, all),
                     isoTimes(info, place, timesOf(day, EventKind::sunset), 0, all),
                     fixedText(day.moonAtNoon.illuminatedFraction, 3), day.moonAtNoon.name,
                     fixedText(day.moonAtNoon.ageDays, 2)});
    }
    append(row, {fixedText(record.rating.score, scoreDecimals),
                 std::string(labelText(record.rating.label))});
    if (info.tides) {
        const Row tides = tideCsvDayFields(place, record);
        row.insert(row.end(), tides.begin(), tides.end());
    }
    writeRow(out, row);
}

void writePeriodRows(std::ostream& out, const DocumentInfo& info, const PlaceRecord& place,
                     const DayRecord& record) {
    for (const Period& period : record.periods) {
        Row row;
        if (info.severalPlaces) row = placeFields(place, &record);
        append(row, {dateText(record.day.date), std::string(periodKindName(period.kind)),
                     std::string(eventName(period.event)), isoTime(info, place, period.start),
                     isoTime(info, place, period.peak), isoTime(info, place, period.end),
                     period.nearSun ? "yes" : "no"});
        if (info.tides) append(row, {"", "", ""});
        writeRow(out, row);
    }
    // The day's highs and lows follow its periods, a row each.
    if (info.tides)
        writeTideCsvRows(out, info, place, record,
                         info.severalPlaces ? placeFields(place, &record) : Row{});
}

}  // namespace

std::string csvText(std::string_view text) {
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void beginCsv(std::ostream& out, const DocumentInfo& info) {
    Row header;
    const Row place = {"place", "latitude", "longitude", "zone"};
    if (info.severalPlaces) header = place;
    if (info.rows == Rows::days) {
        append(header, {"date", "weekday"});
        if (!info.severalPlaces) header.insert(header.end(), place.begin(), place.end());
        append(header, {"moon_overhead", "moon_underfoot", "moonrise_1", "moonrise_2", "moonset_1",
                        "moonset_2", "sunrise", "sunset", "illumination", "phase", "moon_age_days",
                        "rating", "label"});
    } else {
        append(header, {"date", "kind", "event", "start", "peak", "end", "near_sun"});
    }
    if (info.tides) {
        const Row tides = tideCsvHeader(info.rows);
        header.insert(header.end(), tides.begin(), tides.end());
    }
    writeRow(out, header);
}

void csvPlaceBegin(PlaceWriting&) {}

void csvDay(PlaceWriting& w, const DayRecord& record) {
    if (w.info.rows == Rows::days) {
        writeDayRow(w.out, w.info, w.place, record);
    } else {
        writePeriodRows(w.out, w.info, w.place, record);
    }
}

void csvPlaceEnd(PlaceWriting&) {}

void endCsv(std::ostream&, const DocumentInfo&) {}

}  // namespace quorvale::exporting
