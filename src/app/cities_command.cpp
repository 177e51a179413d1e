// `quorvale cities QUERY` (the places a --city text matches, best first) and
// `quorvale cities --near LAT,LON` (the places nearest a point), as a table,
// CSV or JSON.
#include <algorithm>
#include <charconv>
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
#include "export/writer_text.h"
#include "places/fold_name.h"
#include "places/shipped_gazetteer.h"

namespace quorvale {

namespace {

// Filled by CLI11 during the parse and read by runCities afterwards. An unquoted name reaches the
// program as several arguments, so query holds words, not one text.
struct CitiesOptions {
    std::vector<std::string> query;
    std::string format{exporting::formatEntry(exporting::Format::table).name};
    std::string near;  // "LAT,LON"
};

// One row of the listing.
struct Row {
    std::string title;
    // Points into the found vector of runCities, so a row is valid only while that vector is
    // neither resized nor moved.
    const places::WorldPlace* place;
    std::optional<double> distanceKm;  // --near only
};

constexpr std::size_t shown = 40;

// Reads one coordinate after dropping the spaces at both ends. The whole text must be a number
// within plus or minus limit: with a limit of 90, " 47.47" gives 47.47, while "47.47N", "91" and
// an empty text give nothing.
std::optional<double> degrees(std::string text, double limit) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts "nan", and a comparison with NaN is false, so the negated test refuses it
    // where fabs(value) > limit would let it through.
    if (text.empty() || error != std::errc() || at != end || !(std::fabs(value) <= limit))
        return std::nullopt;
    return value;
}

void writeTable(const std::vector<Row>& rows) {
    // Name, latitude, longitude, population, the distance for --near, and
    // zone in aligned columns; a name's width counts its characters, not its
    // bytes.
    std::size_t widest = std::string_view("place").size();
    for (const Row& row : rows) widest = std::max(widest, exporting::characterCount(row.title));
    const bool near = !rows.empty() && rows.front().distanceKm;
    char numbers[128];
    // These widths must match the row formats below: distance_km and its two spaces take 13
    // columns, as "%11.1f  " does.
    std::snprintf(numbers, sizeof numbers, "  %9s  %9s  %10s  %s", "latitude", "longitude",
                  "population", near ? "distance_km  " : "");
    // widest starts at the 5 letters of "place", so this unsigned subtraction cannot wrap.
    std::cout << "place" << std::string(widest - 5, ' ') << numbers << "zone\n";
    for (const Row& row : rows) {
        const places::WorldPlace& place = *row.place;
        std::snprintf(numbers, sizeof numbers, "  %9.4f  %9.4f  %10lld  ", place.latitudeDeg,
                      place.longitudeDeg, static_cast<long long>(place.population));
        // Padded by hand because printf widths count bytes, which would shift the columns after a
        // name with accented letters.
        std::cout << row.title << std::string(widest - exporting::characterCount(row.title), ' ')
                  << numbers;
        if (row.distanceKm) {
            char km[32];
            std::snprintf(km, sizeof km, "%11.1f  ", *row.distanceKm);
            std::cout << km;
        }
        std::cout << place.zone << "\n";
    }
}

// Each row must keep the order of the heading, with the distance last, after the zone.
void writeCsv(const std::vector<Row>& rows, bool near) {
    std::cout << "place,latitude,longitude,population,zone" << (near ? ",distance_km" : "")
              << "\r\n";
    for (const Row& row : rows) {
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, "%.5f,%.5f,%lld", row.place->latitudeDeg,
                      row.place->longitudeDeg, static_cast<long long>(row.place->population));
        std::cout << exporting::csvField(row.title) << "," << numbers << ","
                  << exporting::csvField(row.place->zone);
        if (row.distanceKm) {
            char km[32];
            std::snprintf(km, sizeof km, ",%.1f", *row.distanceKm);
            std::cout << km;
        }
        std::cout << "\r\n";
    }
}

void writeJson(const std::vector<Row>& rows, std::size_t more) {
    nlohmann::json list = nlohmann::json::array();
    for (const Row& row : rows) {
        nlohmann::json item = {{"name", row.title},
                               {"latitude", row.place->latitudeDeg},
                               {"longitude", row.place->longitudeDeg},
                               {"population", row.place->population},
                               {"zone", row.place->zone}};
        // Rounded to a tenth as in the other formats: 12.34 becomes 123.4, then 123, then 12.3. A
        // name search leaves the key out.
        if (row.distanceKm) item["distance_km"] = std::round(*row.distanceKm * 10) / 10;
        list.push_back(std::move(item));
    }
    const nlohmann::json document = {{"places", list}, {"more", more}};
    // With the replace handler, bytes that are not valid UTF-8 come out as the replacement
    // character; the default handler would throw.
    std::cout << document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}

// 0 with the places listed, 1 when nothing matches, 2 for a query that
// cannot be used or no gazetteer.
int runCities(const CitiesOptions& options) {
    std::string text;
    for (const std::string& word : options.query) text += (text.empty() ? "" : " ") + word;
    const bool near = !options.near.empty();
    // True when both a name and --near are given, and also when neither is; past this test exactly
    // one of them is set.
    if (near == !text.empty()) {
        sayError(near ? "cities takes a name or --near, not both"
                      : "cities needs a place's name, such as quorvale cities Springfield, "
                        "or --near LAT,LON");
        return 2;
    }
    std::optional<double> latitude, longitude;
    if (near) {
        // Without a comma both values stay empty and fail the test below. A second comma lands in
        // the longitude part, which degrees then refuses.
        const std::size_t comma = options.near.find(',');
        if (comma != std::string::npos) {
            latitude = degrees(options.near.substr(0, comma), 90);
            longitude = degrees(options.near.substr(comma + 1), 180);
        }
        if (!latitude || !longitude) {
            sayError(
                "--near takes LAT,LON in degrees (north and east positive), such as "
                "--near 47.47,-94.88; not '" +
                options.near + "'");
            return 2;
        }
    } else if (places::matchKey(text.substr(0, text.find(','))).empty()) {
        // Only the part before the first comma counts as the name, so a region alone is no query.
        // This is settled before the gazetteer is asked for.
        sayError("cities needs a place's name, such as quorvale cities Springfield");
        return 2;
    }
    std::string whyNot;
    const places::Gazetteer* gazetteer = places::shippedGazetteer(whyNot);
    if (!gazetteer) {
        sayError(whyNot);
        return 2;
    }
    std::vector<places::WorldPlace> found;
    std::vector<double> distances;
    std::size_t total = 0;
    if (near) {
        for (places::NearPlace& n : places::nearestPlaces(*gazetteer, *latitude, *longitude, 10)) {
            found.push_back(std::move(n.place));
            distances.push_back(n.distanceKm);
        }
        total = found.size();
    } else {
        places::Found matched = places::findPlaces(*gazetteer, text, shown);
        if (!matched.note.empty())
            std::cerr << "quorvale: " << text << ": " << matched.note << "\n";
        // The beginning list is used only when fits is empty. The count is taken before the move
        // below empties the chosen vector: 55 fits give a total of 55, of which 40 are kept.
        total = matched.fits.empty() ? matched.beginningCount : matched.fits.size();
        if (matched.fits.empty() && !matched.beginning.empty())
            std::cerr << "quorvale: no place is called '" << text
                      << "'; these are the places whose names begin with it\n";
        found = std::move(matched.fits.empty() ? matched.beginning : matched.fits);
        if (found.size() > shown) found.resize(shown);
    }
    if (found.empty()) {
        sayError("no place of 500 people or more is called '" + text +
                 "'; give --lat and --lon (and --name)");
        return 1;
    }
    std::vector<Row> rows;
    // found has its final size by now, which the addresses stored in the rows rely on. distances
    // runs parallel to found for --near and is empty in a name search, so near is tested before it
    // is indexed.
    for (std::size_t i = 0; i < found.size(); ++i)
        rows.push_back({places::placeTitle(*gazetteer, found[i]), &found[i],
                        near ? std::optional<double>(distances[i]) : std::nullopt});
    // Unsigned, so total must not be below the number of rows: 55 matches with 40 rows leave 15,
    // and --near leaves 0.
    const std::size_t more = total - rows.size();
    // The listing in the export's table, CSV or JSON.
    const exporting::FormatEntry* format = exporting::formatNamed(options.format);
    // The table is also the fallback for a name that formatNamed does not know. The number of
    // places left out is told in JSON and under the table; CSV holds rows only.
    if (format && format->format == exporting::Format::csv) {
        writeCsv(rows, near);
    } else if (format && format->format == exporting::Format::json) {
        writeJson(rows, more);
    } else {
        writeTable(rows);
        if (more > 0) std::cout << "... and " << more << " more; add a region or country\n";
    }
    return 0;
}

void addCities(CLI::App& app, const CommonOptions&, SubcommandRun& run) {
    // Shared because CLI11 writes into these fields after addCities has returned, and the closure
    // stored in run reads them later still.
    auto options = std::make_shared<CitiesOptions>();
    CLI::App* cities = app.add_subcommand("cities", "the places a --city text matches, best first");
    cities->fallthrough();
    cities->set_help_flag("-h,--help", "print this help and exit");
    cities->add_option("QUERY", options->query, "a place's name, \"Springfield, IL\"");
    std::vector<std::string> formats;
    // The order matters: the help text below takes formats[0], [1] and [2] as table, csv and json.
    for (const exporting::Format format :
         {exporting::Format::table, exporting::Format::csv, exporting::Format::json})
        formats.emplace_back(exporting::formatEntry(format).name);
    cities
        ->add_option(
            "--format", options->format,
            "FORMAT: " + formats[0] + " (the default), " + formats[1] + " or " + formats[2])
        ->check(CLI::IsMember(formats));
    cities->add_option("--near", options->near, "LAT,LON: the places nearest a point, and how far");
    // Called when the parser meets the subcommand, before its arguments are read. It therefore
    // only records what to run; the query is read from the shared options when run is called.
    cities->preparse_callback(
        [options, &run](std::size_t) { run = [options] { return runCities(*options); }; });
}

std::string citiesSummary() {
    return "the places a --city text matches, best first, or those --near a point";
}

}  // namespace

const Subcommand citiesSubcommand{"cities", "quorvale cities QUERY | --near LAT,LON", citiesSummary,
                                  addCities};

}  // namespace quorvale
