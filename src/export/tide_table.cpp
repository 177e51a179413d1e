// The tides as a table: the place, its station and the notice, then a line
// a day with its highs and lows in time order on the place's clock.
#include <vector>

#include "export/local_time_text.h"
#include "export/tide_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

void writeTideTable(std::ostream& out, const TideDocument& document) {
    out << withoutControls("Tides at " + document.placeName) << " ("
        << fixedText(document.latitudeDeg, 4) << ", " << fixedText(document.longitudeDeg, 4)
        << "), times on " << document.zoneName << "\n";
    out << withoutControls("Station: " + tideStationLine(document)) << "\n";
    out << withoutControls(tideSourceLine(document)) << "\n";
    out << tidedays::tideNotice() << "\n\n";
    // Each extreme a cell "high 14:22  1.9 ft", the cells of a column as wide
    // as its widest.
    std::vector<std::vector<std::string>> rows;
    for (const tidedays::TideDay& day : document.days) {
        std::vector<std::string> row{dateText(day.date), std::string(weekdayText(day.date))};
        for (const tides::TideExtreme& extreme : day.extremes) {
            const LocalClock clock = localClockAt(*document.zone, static_cast<double>(extreme.at));
            std::string height = tideHeightText(document, extreme.heightM);
            if (height.front() != '-') height.insert(0, " ");
            row.push_back(std::string(extreme.high ? "high " : "low  ") + clockText(clock) + " " +
                          height);
        }
        rows.push_back(std::move(row));
    }
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size());
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], characterCount(row[i]));
    }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) line += "   ";
            line += row[i];
            if (i + 1 < row.size()) line.append(widths[i] - characterCount(row[i]), ' ');
        }
        out << line << "\n";
    }
}

}  // namespace quorvale::exporting
