#pragma once
// The options of `quorvale export` and `quorvale cities` as typed: texts,
// read and checked by export_request.cpp so that every mistake gets its own
// line saying what would be right.
#include <string>
#include <vector>

namespace quorvale {

struct ExportOptions {
    std::vector<std::string> cities;  // --city, in the order given
    std::string citiesFile;           // --cities: one place a line
    bool skipBad = false;             // --skip-bad: a --cities line that names no place skipped
    std::string latitude;             // --lat
    std::string longitude;            // --lon
    bool here = false;                // --here: LOCFILE.DAT's active location
    std::string zone;                 // --tz
    std::string name;                 // --name
    std::string from;                 // --from, ISO 8601
    std::string to;                   // --to
    std::string days;                 // --days
    std::string method;               // --method accurate|classic
    std::string format;               // --format table|csv|json|ics|html
    std::string rows;                 // --rows days|periods
    std::string daylight;             // --daylight yes|no
    std::string majorMinutes;         // --major-minutes
    std::string minorMinutes;         // --minor-minutes
    std::string elevation;            // --elevation
    std::string heightAboveHorizon;   // --height-above-horizon
    bool seconds = false;             // --seconds
    std::string output;               // --output; empty for standard output
    std::string jobs;                 // --jobs
    bool weekend = false;             // --weekend
    std::string month;                // --month YYYY-MM
    std::string clock;                // --clock 12|24
    std::string tile;                 // --tile I/N: the I-th of N parts of --cities
    // The periods written and how (export_period_options.cpp).
    std::string periods;      // --periods major|minor|all
    bool sunUpOnly = false;   // --sun-up-only
    std::string leastRating;  // --min-rating FR|GD|VG|EX
    std::string remind;       // --remind MINUTES
    std::string columns;      // --columns windows|events
    bool tides = false;       // --tides: each day's highs and lows beside its periods
    std::string units;        // --units m|ft for the tides; empty: ft for US places
};

}  // namespace quorvale
