// The tides in the export's CSV and table: a column of the day's highs and
// lows in short, the notice once a place, and in period rows a row an
// extreme.
#include "export/csv_writer.h"
#include "export/local_time_text.h"
#include "export/tides_beside_days.h"
#include "export/tides_in_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

std::vector<std::string> tideCsvHeader(Rows rows) {
    if (rows == Rows::days) return {"tides", "tide_note"};
    return {"height", "unit", "note"};
}

std::vector<std::string> tideCsvDayFields(const PlaceRecord& place, const DayRecord& record) {
    if (!place.tides || !record.tides) return {"", ""};
    return {dayTidesText(place, record),
            record.tides->firstOfPlace ? csvText(placeTideNote(place)) : ""};
}

void writeTideCsvRows(std::ostream& out, const DocumentInfo& info, const PlaceRecord& place,
                      const DayRecord& record, const std::vector<std::string>& lead) {
    if (!place.tides || !record.tides) return;
    const TideDocument document = tideDocumentOf(place);
    const std::string unit(tidedays::unitSymbol(place.tides->unit));
    std::string note = record.tides->firstOfPlace ? csvText(placeTideNote(place)) : "";
    for (const tides::TideExtreme& extreme : record.tides->day.extremes) {
        const double at = static_cast<double>(extreme.at);
        const std::string time = info.seconds
                                     ? isoLocalSecondsText(localClockAt(*place.zone, at, 1))
                                     : isoLocalText(localClockAt(*place.zone, at));
        std::vector<std::string> row = lead;
        row.insert(row.end(),
                   {dateText(record.day.date), "tide", std::string(tideKind(extreme)), time, time,
                    time, "", tideHeightData(document, extreme.heightM), unit, note});
        for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << csvField(row[i]);
        out << "\r\n";
        note.clear();
    }
}

std::string tideTableCell(const PlaceRecord& place, const DayRecord& record, HourClock hours) {
    return withoutControls(dayTidesText(place, record, hours));
}

std::string tideTableNote(const DocumentInfo& info) {
    if (info.tideStations.empty()) return {};
    // A table is read on a terminal: the stations' texts lose their controls.
    std::string text = std::string(tidedays::tideNotice()) + "\n";
    for (const std::string& line : info.tideStations)
        text += "Tides of " + withoutControls(line) + "\n";
    return text;
}

}  // namespace quorvale::exporting
