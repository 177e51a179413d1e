// `quorvale stations --near LAT,LON`: the tide stations nearest a point,
// with their distance and bearing, as a table, CSV or JSON.
#include <cmath>
#include <cstdio>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/say.h"
#include "app/subcommands.h"
#include "export/csv_writer.h"
#include "export/formats.h"
#include "export/request_text.h"
#include "export/writer_text.h"
#include "tidedays/shipped_stations.h"

namespace quorvale {

namespace {

// What the command line gave, still as text. format starts as the table's name taken from the
// format list, so the default is spelled the same way as the names the option accepts; near and
// count are parsed in runStations.
struct StationsOptions {
    std::string near;  // "LAT,LON"
    std::string format{exporting::formatEntry(exporting::Format::table).name};
    std::string count;  // --count; empty: 10
};

// Used both when --count is missing and in the option's help text, so the two cannot disagree.
constexpr int defaultCount = 10;
constexpr int mostCount = 1000;

using Near = std::vector<tidedays::StationNear>;

// Shared by the table and the CSV, so both show a distance with the same single decimal.
std::string kmText(double km) { return exporting::fixedText(km, 1); }

// Works in two passes, since a column's width is known only once every row has been made into
// text: the first builds the cells, the second pads and prints them.
void writeTable(const tidedays::StationSet& set, const Near& near) {
    // The headings are a row like the others, so they count towards the widths, and rows.front()
    // exists even when no station was found.
    std::vector<std::vector<std::string>> rows{
        {"station", "id", "distance_km", "bearing", "source", "licence"}};
    for (const tidedays::StationNear& n : near) {
        // n.station is an index into set.stations, so near must have been made from this same set.
        const tides::TideStation& s = set.stations[n.station];
        rows.push_back({exporting::withoutControls(s.name), exporting::withoutControls(s.id),
                        kmText(n.distanceKm),
                        exporting::fixedText(n.bearingDeg, 0) + " " +
                            std::string(tidedays::compassPoint(n.bearingDeg)),
                        exporting::withoutControls(s.source),
                        exporting::withoutControls(s.licence)});
    }
    std::vector<std::size_t> widths(rows.front().size());
    for (const auto& row : rows)
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], exporting::characterCount(row[i]));
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) line += "  ";
            line += row[i];
            // The last cell gets no padding, so lines do not end in blanks. In a column 7 wide,
            // the cell "Key" gets 4 blanks here and then the 2 that separate columns. The
            // subtraction cannot go below zero, as widths holds the largest count of each column.
            if (i + 1 < row.size()) line.append(widths[i] - exporting::characterCount(row[i]), ' ');
        }
        std::cout << line << "\n";
    }
}

void writeCsv(const tidedays::StationSet& set, const Near& near) {
    // The order of these names must match the order of the fields written below. Lines end in CR
    // LF, the usual line end of CSV, on every system.
    std::cout << "station,id,latitude,longitude,distance_km,bearing_deg,source,licence\r\n";
    for (const tidedays::StationNear& n : near) {
        const tides::TideStation& s = set.stations[n.station];
        // Texts from the station data go through csvText and then csvField; the numbers are
        // written directly. Coordinates keep five decimals, about a metre on the ground.
        std::cout << exporting::csvField(exporting::csvText(s.name)) << ','
                  << exporting::csvField(exporting::csvText(s.id)) << ','
                  << exporting::fixedText(s.latitudeDeg, 5) << ','
                  << exporting::fixedText(s.longitudeDeg, 5) << ',' << kmText(n.distanceKm) << ','
                  << exporting::fixedText(n.bearingDeg, 1) << ','
                  << exporting::csvField(exporting::csvText(s.source)) << ','
                  << exporting::csvField(exporting::csvText(s.licence)) << "\r\n";
    }
}

void writeJson(const tidedays::StationSet& set, const Near& near) {
    // Made an array from the start, so that finding no station gives "stations": [] and not null.
    // The ordered type keeps the keys in the order written here, where plain json would sort them.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const tidedays::StationNear& n : near) {
        const tides::TideStation& s = set.stations[n.station];
        list.push_back({{"id", s.id},
                        {"name", s.name},
                        {"country", s.country},
                        {"latitude", s.latitudeDeg},
                        {"longitude", s.longitudeDeg},
                        {"distance_km", std::round(n.distanceKm * 10) / 10},
                        {"bearing_deg", std::round(n.bearingDeg * 10) / 10},
                        {"source", s.source},
                        {"licence", s.licence},
                        {"attribution", s.attribution}});
    }
    const nlohmann::ordered_json document = {{"stations", list}};
    // With the replace handler, bytes that are not valid UTF-8 come out as the replacement
    // character; the default handler would throw and lose the whole document. The false leaves
    // non-ASCII letters as they are instead of escaping them.
    std::cout << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

std::optional<double> degreesOf(std::string_view text, double limit) {
    const std::optional<double> value = exporting::parseNumber(exporting::trimmedText(text));
    // Written as a negated <= so that a NaN is refused too: every comparison with NaN is false,
    // and a plain > would let it through. The limit itself is allowed, so 90 passes as a latitude
    // and 90.5 does not.
    if (!value || !(std::fabs(*value) <= limit)) return std::nullopt;
    return value;
}

// Returns 2 for something the user typed wrongly and 1 when the station data cannot be had.
// Options are checked first, so a typing mistake is reported without loading the stations.
int runStations(const StationsOptions& options) {
    std::optional<double> latitude, longitude;
    // Splits at the first comma: "24.55,-81.78" gives "24.55" and "-81.78", and blanks around
    // either are trimmed in degreesOf. Without a comma both stay empty and end in the same message
    // as a bad number.
    if (const std::size_t comma = options.near.find(','); comma != std::string::npos) {
        latitude = degreesOf(std::string_view(options.near).substr(0, comma), 90);
        longitude = degreesOf(std::string_view(options.near).substr(comma + 1), 180);
    }
    if (!latitude || !longitude) {
        sayError(
            "--near takes LAT,LON in degrees (north and east positive), such as --near "
            "24.55,-81.78; not " +
            exporting::quotedText(options.near));
        return 2;
    }
    int count = defaultCount;
    if (!options.count.empty()) {
        const std::optional<int> given = exporting::parseWholeNumber(options.count);
        if (!given || *given < 1 || *given > mostCount) {
            sayError("--count must be a whole number from 1 to " + std::to_string(mostCount) +
                     ", not " + exporting::quotedText(options.count));
            return 2;
        }
        count = *given;
    }
    std::string whyNot;
    const tidedays::StationSet* set = tidedays::shippedStations(whyNot);
    if (!set) {
        sayError(whyNot);
        return 1;
    }
    const Near near =
        tidedays::nearestStations(*set, *latitude, *longitude, static_cast<std::size_t>(count));
    // The option's own check has already limited the name to table, CSV or JSON, so the last
    // branch is the table.
    const exporting::FormatEntry* format = exporting::formatNamed(options.format);
    if (format && format->format == exporting::Format::csv) {
        writeCsv(*set, near);
    } else if (format && format->format == exporting::Format::json) {
        writeJson(*set, near);
    } else {
        writeTable(*set, near);
    }
    return 0;
}

void addStations(CLI::App& app, const CommonOptions&, SubcommandRun& run) {
    auto options = std::make_shared<StationsOptions>();
    CLI::App* stations =
        app.add_subcommand("stations", "the tide stations nearest a point, and how far");
    stations->fallthrough();
    stations->set_help_flag("-h,--help", "print this help and exit");
    // Both the help text and the check are made from this list. The help picks names by position,
    // so the table must stay first, as the one called the default.
    std::vector<std::string> formats;
    for (const exporting::Format format :
         {exporting::Format::table, exporting::Format::csv, exporting::Format::json})
        formats.emplace_back(exporting::formatEntry(format).name);
    singleOption(*stations, "--near", "LAT,LON", options->near,
                 "the point, degrees north and east positive")
        ->required();
    stations
        ->add_option(
            "--format", options->format,
            "FORMAT: " + formats[0] + " (the default), " + formats[1] + " or " + formats[2])
        ->check(CLI::IsMember(formats));
    singleOption(*stations, "--count", "N", options->count,
                 "how many stations (default: " + std::to_string(defaultCount) + ")");
    // The shared pointer is captured by value because the run happens after addStations has
    // returned. The option texts are read only then, once parsing has filled them.
    stations->preparse_callback(
        [options, &run](std::size_t) { run = [options] { return runStations(*options); }; });
}

std::string stationsSummary() { return "the tide stations nearest a point, and how far"; }

}  // namespace

const Subcommand stationsSubcommand{"stations", "quorvale stations --near LAT,LON [OPTIONS]",
                                    stationsSummary, addStations};

}  // namespace quorvale
