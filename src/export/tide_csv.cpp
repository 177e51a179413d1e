// The tides as CSV: a row an extreme (date, local time, high or low,
// height, unit); the first row's note says what they are and whose.
#include "export/csv_writer.h"
#include "export/local_time_text.h"
#include "export/tide_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

void writeTideCsv(std::ostream& out, const TideDocument& document) {
    out << "date,time,tide,height,unit,note\r\n";
    const std::string unit(tidedays::unitSymbol(document.unit));
    std::string note = std::string(tidedays::tideNotice()) +
                       " Station: " + tideStationLine(document) + ". " + tideSourceLine(document);
    for (const tidedays::TideDay& day : document.days) {
        for (const tides::TideExtreme& extreme : day.extremes) {
            const LocalClock clock = localClockAt(*document.zone, static_cast<double>(extreme.at));
            out << dateText(clock.date) << ',' << clockText(clock) << ',' << tideKind(extreme)
                << ',' << tideHeightData(document, extreme.heightM) << ',' << unit << ','
                << csvField(csvText(wellFormedUtf8(note))) << "\r\n";
            note.clear();
        }
    }
}

}  // namespace quorvale::exporting
