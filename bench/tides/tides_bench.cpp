// The tides' side of tools/bench_tides.sh.
//   tides_bench extremes TCD_FILE STATION_FILE ID START DAYS REPEATS
//       the highs and lows of DAYS days at the station ID (of either file),
//       timed around predictExtremes alone, best of REPEATS: one JSON line
//   tides_bench nearest TCD_FILE STATION_FILE QUERIES
//       the nearest of all the stations to QUERIES points spread over the
//       globe, the mean time of one: one JSON line
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tides/tides.h"

using namespace quorvale::tides;

namespace {

// Joins both sources into one list, the TCD stations first. An error in either load prints both
// messages and ends the process, so callers need no check of their own.
std::vector<TideStation> allStations(const char* tcd, const char* file) {
    StationLoad noaa = loadTcdStations(tcd);
    StationLoad world = loadStationFile(file);
    if (!noaa.error.empty() || !world.error.empty()) {
        std::fprintf(stderr, "tides_bench: %s%s\n", noaa.error.c_str(), world.error.c_str());
        std::exit(1);
    }
    std::vector<TideStation> all = std::move(noaa.stations);
    for (TideStation& s : world.stations) all.push_back(std::move(s));
    return all;
}

int extremesMode(char** argv) {
    std::vector<TideStation> stations = allStations(argv[2], argv[3]);
    const std::string id = argv[4];
    const double start = std::atof(argv[5]), days = std::atof(argv[6]);
    const int repeats = std::atoi(argv[7]);
    const TideStation* station = nullptr;
    // The search runs to the end, so of stations sharing an ID the last is taken, one from the
    // station file before one from the TCD file. The pointer refers into the vector, which must
    // stay unchanged while it is used.
    for (const TideStation& s : stations) {
        if (s.id == id) station = &s;
    }
    if (!station) {
        std::fprintf(stderr, "tides_bench: no station %s\n", id.c_str());
        return 1;
    }
    // Larger than a real run's time, so the first repeat replaces it.
    double best = 1e300;
    std::size_t count = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        // START is in seconds and DAYS may be a fraction: 0.5 gives a span of 43200 seconds.
        const TideExtremes got = predictExtremes(*station, start, start + days * 86400);
        const auto t1 = std::chrono::steady_clock::now();
        if (!got.error.empty()) {
            std::fprintf(stderr, "tides_bench: %s\n", got.error.c_str());
            return 1;
        }
        count = got.extremes.size();
        // The shortest run is the one least disturbed by other load on the machine.
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    std::printf(
        "{\"tool\": \"quorvale\", \"seconds\": %.6f, \"extremes\": %zu, \"constants\": %zu}\n",
        best, count, station->constants.size());
    return 0;
}

int nearestMode(char** argv) {
    std::vector<TideStation> stations = allStations(argv[2], argv[3]);
    const int queries = std::atoi(argv[4]);
    // Built before the clock starts, so the time printed is that of the queries alone.
    StationIndex index = indexStations(stations);
    // The fixed seed gives the same points on every run with the same standard library, so results
    // can be compared.
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> unit(-1, 1), longitude(-180, 180);
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < queries; ++i) {
        // Taking the sine of the latitude as uniform spreads the points evenly by area; uniform
        // degrees would crowd them at the poles. A draw of 0.5 gives 30 degrees, so about half the
        // points lie within 30 degrees of the equator.
        points.push_back({std::asin(unit(random)) * 180 / M_PI, longitude(random)});
    }
    double sum = 0;
    const auto t0 = std::chrono::steady_clock::now();
    // The sum is printed as a mean below, which also keeps the compiler from dropping the
    // look-ups.
    for (const auto& [lat, lon] : points) sum += nearestStation(index, lat, lon)->distanceKm;
    const auto t1 = std::chrono::steady_clock::now();
    const double each = std::chrono::duration<double>(t1 - t0).count() / queries;
    std::printf(
        "{\"tool\": \"quorvale\", \"stations\": %zu, \"seconds_each\": %.9f, "
        "\"mean_km\": %.1f}\n",
        stations.size(), each, sum / queries);
    return 0;
}

}  // namespace

// The argument counts include the program's name and the mode, so each mode finds all the
// arguments it reads. Status 2 means wrong usage, 1 a failed run.
int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "extremes" && argc == 8) return extremesMode(argv);
    if (mode == "nearest" && argc == 5) return nearestMode(argv);
    std::fprintf(stderr,
                 "usage: tides_bench extremes TCD_FILE STATION_FILE ID START DAYS REPEATS\n"
                 "       tides_bench nearest TCD_FILE STATION_FILE QUERIES\n");
    return 2;
}
