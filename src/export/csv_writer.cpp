/*
 * Writes place records as CSV, a row a day or a row a period as info.rows asks. beginCsv writes
 * the header; csvPlaceBegin then holds a CsvPlaceText in the writing, with the place's leading
 * fields made once, csvDay makes the rows of one day in it and writes them out, and csvPlaceEnd
 * lets it go. The header's column order is not shared with the row code: writeDayRow and
 * writePeriodRows append their fields in that same order by hand, empty columns included, so a
 * change to one side needs the other.
 */
#include "export/csv_writer.h"

#include <any>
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

// The text a place's rows are made in, kept from row to row.
struct CsvPlaceText {
    std::string row;
    std::string
        place;  // name, latitude and longitude as the rows lead with them, each ended by ','
};

// The place's name, latitude and longitude, each followed by its comma.
std::string placeLead(const PlaceRecord& place) {
    std::string text;
    // The apostrophe csvText may add goes in before the quoting, so it ends up inside the quotes.
    // The coordinates skip csvText: -87.6500 must stay a number.
    appendCsvField(text, csvText(place.name));
    text += ',';
    appendFixedText(text, place.latitudeDeg, 4);
    text += ',';
    appendFixedText(text, place.longitudeDeg, 4);
    text += ',';
    return text;
}

// The place's four fields, ending in its zone: the classic method names its
// clock as the chart does, which may change with the daylight hour from day
// to day.
void appendPlace(std::string& row, const std::string& lead, const PlaceRecord& place,
                 const DayRecord& record) {
    // An empty classic label falls back to the place's zone name. The zone closes the group
    // without a comma, which the callers add.
    const bool classicLabel = record.classic && !record.classic->zoneLabel.empty();
    row += lead;
    appendCsvField(row, classicLabel ? record.classic->zoneLabel : place.zoneName);
}

// The same fields as a list, for the tides' own rows.
Row placeFields(const PlaceRecord& place, const DayRecord& record) {
    // Same order and same choice of zone as appendPlace, so that tide rows can line up with the
    // period rows; these fields are not quoted yet.
    const bool classicLabel = record.classic && !record.classic->zoneLabel.empty();
    return {csvText(place.name), fixedText(place.latitudeDeg, 4), fixedText(place.longitudeDeg, 4),
            classicLabel ? record.classic->zoneLabel : place.zoneName};
}

// An instant on the place's clock, to the minute or (--seconds) the second.
void appendIsoTime(std::string& row, const DocumentInfo& info, const PlaceRecord& place,
                   events::UtSeconds at) {
    if (info.seconds) {
        appendIsoLocalSecondsText(row, localClockAt(*place.zone, at, 1));
    } else {
        appendIsoLocalText(row, localClockAt(*place.zone, at));
    }
}

// The day's times of one kind from the from-th up to the to-th, separated by
// a blank (a day seldom holds two overheads or sunrises, but it can), and
// the comma after them.
void appendTimes(std::string& row, const DocumentInfo& info, const PlaceRecord& place,
                 const events::LocalDay& day, events::EventKind kind, std::size_t from = 0,
                 std::size_t to = std::size_t(-1)) {
    // index counts events of this kind only. With two moonrises, 0 to 1 takes the first for
    // moonrise_1, and from 1 on takes the second for moonrise_2; a kind without events leaves an
    // empty column.
    std::size_t index = 0;
    bool first = true;
    for (const events::Event& event : day.events) {
        if (event.kind != kind) continue;
        if (index >= from && index < to) {
            if (!first) row += ' ';
            appendIsoTime(row, info, place, event.at);
            first = false;
        }
        ++index;
    }
    row += ',';
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // Leading blanks only: " 5:07" becomes "5:07", and a text of nothing but blanks becomes empty.
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

void appendTideDayFields(std::string& row, const PlaceRecord& place, const DayRecord& record) {
    const Row tides = tideCsvDayFields(place, record);
    for (const std::string& field : tides) {
        // The comma comes before each field because the label in front of them ends without one.
        row += ',';
        appendCsvField(row, field);
    }
}

void writeDayRow(std::ostream& out, std::string& row, const std::string& lead,
                 const DocumentInfo& info, const PlaceRecord& place, const DayRecord& record) {
    const events::LocalDay& day = record.day;
    row.clear();
    // Several places lead the row with the place; a single place has it after the weekday, as
    // beginCsv orders the header.
    if (info.severalPlaces) {
        appendPlace(row, lead, place, record);
        row += ',';
    }
    appendDateText(row, day.date);
    row += ',';
    row += weekdayText(day.date);
    row += ',';
    if (!info.severalPlaces) {
        appendPlace(row, lead, place, record);
        row += ',';
    }
    // Twelve commas pass the twelve columns from moon_overhead to rating and bring the word to
    // label.
    if (day.skipped) {
        // A date the clock never showed: no times, and "skipped" for its label.
        row += ",,,,,,,,,,,,skipped";
        // The row must be as wide as the others, so the two tide columns of a day stay empty.
        if (info.tides) row += ",,";
    } else {
        if (record.classic) {
            // The classic prime times as the classic table prints them.
            appendCsvField(row, trimmed(record.classic->overheadText));
            row += ',';
            appendCsvField(row, trimmed(record.classic->underfootText));
            // The first of the ten commas ends moon_underfoot; the other nine leave moonrise_1 to
            // moon_age_days empty, as the classic method gives none of them.
            row += ",,,,,,,,,,";
        } else {
            using events::EventKind;
            appendTimes(row, info, place, day, EventKind::moonOverhead);
            appendTimes(row, info, place, day, EventKind::moonUnderfoot);
            appendTimes(row, info, place, day, EventKind::moonrise, 0, 1);
            appendTimes(row, info, place, day, EventKind::moonrise, 1);
            appendTimes(row, info, place, day, EventKind::moonset, 0, 1);
            appendTimes(row, info, place, day, EventKind::moonset, 1);
            appendTimes(row, info, place, day, EventKind::sunrise);
            appendTimes(row, info, place, day, EventKind::sunset);
            appendFixedText(row, day.moonAtNoon.illuminatedFraction, 3);
            row += ',';
            appendCsvField(row, day.moonAtNoon.name);
            row += ',';
            appendFixedText(row, day.moonAtNoon.ageDays, 2);
            row += ',';
        }
        appendFixedText(row, record.rating.score, scoreDecimals);
        row += ',';
        row += labelText(record.rating.label);
        if (info.tides) appendTideDayFields(row, place, record);
    }
    row += "\r\n";
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
}

void writePeriodRows(std::ostream& out, std::string& row, const std::string& lead,
                     const DocumentInfo& info, const PlaceRecord& place, const DayRecord& record) {
    row.clear();
    for (const Period& period : record.periods) {
        if (info.severalPlaces) {
            appendPlace(row, lead, place, record);
            row += ',';
        }
        appendDateText(row, record.day.date);
        row += ',';
        row += periodKindName(period.kind);
        row += ',';
        row += eventName(period.event);
        row += ',';
        appendIsoTime(row, info, place, period.start);
        row += ',';
        appendIsoTime(row, info, place, period.peak);
        row += ',';
        appendIsoTime(row, info, place, period.end);
        row += period.nearSun ? ",yes" : ",no";
        // Period rows leave the three tide columns empty; writeTideCsvRows writes the tides as
        // rows of their own.
        if (info.tides) row += ",,,";
        row += "\r\n";
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
    // The day's highs and lows follow its periods, a row each.
    if (info.tides)
        writeTideCsvRows(out, info, place, record,
                         info.severalPlaces ? placeFields(place, record) : Row{});
}

}  // namespace

std::string csvText(std::string_view text) {
    // A spreadsheet may take a field that begins with =, +, - or @ as a formula; the apostrophe
    // keeps it text, so "=Bay" becomes "'=Bay". front() needs the check for an empty text first.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        return "'" + std::string(text);
    return std::string(text);
}

void appendCsvField(std::string& text, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        text.append(field);
        return;
    }
    text += '"';
    for (char c : field) {
        // A quote inside a quoted field is doubled: 12" Reef goes out as "12"" Reef".
        if (c == '"') text += '"';
        text += c;
    }
    text += '"';
}

std::string csvField(std::string_view text) {
    std::string field;
    appendCsvField(field, text);
    return field;
}

void beginCsv(std::ostream& out, const DocumentInfo& info) {
    Row header;
    const Row place = {"place", "latitude", "longitude", "zone"};
    if (info.severalPlaces) header = place;
    if (info.rows == Rows::days) {
        append(header, {"date", "weekday"});
        // Period rows of a single place carry no place columns, so only the day rows add them
        // here.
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

void csvPlaceBegin(PlaceWriting& w) { w.held = CsvPlaceText{{}, placeLead(w.place)}; }

void csvDay(PlaceWriting& w, const DayRecord& record) {
    auto* text = std::any_cast<CsvPlaceText>(&w.held);
    // The pointer form of any_cast gives null where held is empty, so a day written without
    // csvPlaceBegin first begins the place itself.
    if (!text) {
        csvPlaceBegin(w);
        text = std::any_cast<CsvPlaceText>(&w.held);
    }
    if (w.info.rows == Rows::days) {
        writeDayRow(w.out, text->row, text->place, w.info, w.place, record);
    } else {
        writePeriodRows(w.out, text->row, text->place, w.info, w.place, record);
    }
}

void csvPlaceEnd(PlaceWriting& w) { w.held.reset(); }

// CSV has no closing part; the last row's line end finishes it.
void endCsv(std::ostream&, const DocumentInfo&) {}

}  // namespace quorvale::exporting
