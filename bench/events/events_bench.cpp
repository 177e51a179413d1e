// The engine's side of tools/bench_events.sh.
//   events_bench events LAT LON FIRST_UT DAYS REPEATS   the events of DAYS days,
//       timed around the search alone, best of REPEATS: one JSON line
//   events_bench memory LAT LON FIRST_UT DAYS           findEvents and findLocalDays
//       over DAYS days, one JSON line with the peak resident set
//   events_bench classic                                the classic overhead
//       estimate against the true upper transit, 1980-2079: one JSON line
//   events_bench floor LAT LON FIRST_UT DAYS ROUNDS      the search beside its
//       floor, the two timed in turn ROUNDS times: one JSON line
//   events_bench batch FILE FIRST_UT DAYS REPEATS        the events of DAYS days
//       at each "LAT LON" line of FILE, one sky shared, best of REPEATS
//   events_bench export-span LAT LON FIRST_UT DAYS REPEATS   findLocalDays over
//       the span on UTC (the days an export computes), best of REPEATS
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "classic/prime_times.h"
#include "classic/zone_number.h"
#include "events/civil_dates.h"
#include "events/ephemeris_table.h"
#include "events/events.h"
#include "events/geocentric_positions.h"
#include "events/local_days.h"
#include "events/sky.h"
#include "events/time_zone.h"

using namespace quorvale;
using namespace quorvale::events;

namespace {

constexpr double day = 86400.0;

int eventsMode(double lat, double lon, double first, int days, int repeats) {
    double best = 1e300;
    size_t count = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        const EventSearch s = findEvents({lat, lon, 0}, first, first + days * day);
        const auto t1 = std::chrono::steady_clock::now();
        if (s.error != EngineError::none) {
            std::fprintf(stderr, "events_bench: %s\n", describeEngineError(s.error));
            return 1;
        }
        count = s.events.size();
        best = std::min(best, std::chrono::duration<double>(t1 - t0).count());
    }
    std::printf("{\"tool\": \"quorvale\", \"seconds\": %.6f, \"events\": %zu}\n", best, count);
    return 0;
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// The floor of a place's search: each node of the grid the search's
// accuracy needs, made once straight from ERFA (the moon's series every 32
// hours of the span, the sun's every 24 days, the precession-nutation every
// 8), and two evaluations an event of a body's interpolated place and its
// rate seen from the place, the least a search can decide an event with.
// Nothing else: no window of nodes, no guesses, no output but a sum.
double floorOnce(const Observer& observer, const EphemerisSpan& span,
                 const std::vector<Event>& events, double first, double last) {
    double sum = 0;
    for (double t = first; t < last; t += EphemerisTable::moonStepSeconds)
        sum += moonGcrs(t).position.x;
    for (double t = first; t < last; t += EphemerisTable::sunStepSeconds)
        sum += sunGcrs(t).position.x;
    for (double t = first; t < last; t += EphemerisTable::matrixStepSeconds)
        sum += celestialToIntermediate(t).m[0][1];
    for (const Event& e : events) {
        const bool sun = e.kind == EventKind::sunrise || e.kind == EventKind::sunset ||
                         e.kind == EventKind::solarNoon;
        const Body body = sun ? Body::sun : Body::moon;
        for (const double at : {e.at - 10.0, e.at}) {
            const Motion m = sun ? span.sunMotion(at) : span.moonMotion(at);
            sum += seenMoving(body, observer, m, at).aboveEventAltitude;
        }
    }
    return sum;
}

int floorMode(double lat, double lon, double first, int days, int rounds) {
    const Place place{lat, lon, 0};
    const double last = first + days * day;
    const EventSearch reference = findEvents(place, first, last);
    const EphemerisSpan span(first - 2 * day, last + 2 * day);
    const Observer observer = makeObserver(place);
    std::vector<double> engine, floor, ratios;
    double keep = 0;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        const EventSearch s = findEvents(place, first, last);
        engine.push_back(secondsSince(t0));
        keep += static_cast<double>(s.events.size());
        t0 = std::chrono::steady_clock::now();
        keep += floorOnce(observer, span, reference.events, first, last);
        floor.push_back(secondsSince(t0));
        ratios.push_back(engine.back() / floor.back());
    }
    std::sort(ratios.begin(), ratios.end());
    std::printf(
        "{\"engine_seconds\": %.6f, \"floor_seconds\": %.6f, \"ratio_median\": %.3f, "
        "\"ratio_low\": %.3f, \"ratio_high\": %.3f, \"events\": %zu, \"evaluations\": %ld, "
        "\"keep\": %.3g}\n",
        *std::min_element(engine.begin(), engine.end()),
        *std::min_element(floor.begin(), floor.end()), ratios[ratios.size() / 2], ratios.front(),
        ratios.back(), reference.events.size(), reference.evaluations, keep);
    return 0;
}

int batchMode(const char* file, double first, int days, int repeats) {
    std::vector<Place> places;
    if (FILE* f = std::fopen(file, "r")) {
        double lat = 0, lon = 0;
        while (std::fscanf(f, "%lf %lf", &lat, &lon) == 2) places.push_back({lat, lon, 0});
        std::fclose(f);
    }
    if (places.empty()) {
        std::fprintf(stderr, "events_bench: no places in %s\n", file);
        return 1;
    }
    double best = 1e300;
    size_t count = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        const auto sky = makeSky(first, first + days * day);
        count = 0;
        for (const Place& place : places)
            count += findEvents(place, first, first + days * day, sky.get()).events.size();
        best = std::min(best, secondsSince(t0));
    }
    std::printf("{\"tool\": \"quorvale\", \"seconds\": %.6f, \"events\": %zu, \"places\": %zu}\n",
                best, count, places.size());
    return 0;
}

int exportSpanMode(double lat, double lon, double first, int days, int repeats) {
    const auto zone = fixedTimeZone("UTC", 0, "UTC");
    const long firstDay = static_cast<long>(std::floor(first / day));
    double best = 1e300;
    size_t count = 0;
    for (int r = 0; r < repeats; ++r) {
        const auto t0 = std::chrono::steady_clock::now();
        const LocalDaySearch s =
            findLocalDays({lat, lon, 0}, *zone, events::civilFromDays(firstDay),
                          events::civilFromDays(firstDay + days - 1));
        best = std::min(best, secondsSince(t0));
        count = 0;
        for (const LocalDay& d : s.days) count += d.events.size();
    }
    std::printf("{\"seconds\": %.6f, \"events\": %zu}\n", best, count);
    return 0;
}

long peakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

int memoryMode(double lat, double lon, double first, int days) {
    const long before = peakRssKb();
    size_t events = 0, localDays = 0;
    {
        const EventSearch s = findEvents({lat, lon, 0}, first, first + days * day);
        events = s.events.size();
    }
    const long afterEvents = peakRssKb();
    {
        const auto zone = fixedTimeZone("UTC", 0, "UTC");
        const long firstDay = static_cast<long>(std::floor(first / day));
        // The dates of the span in the zone (UTC): first .. first + days - 1.
        const LocalDaySearch s =
            findLocalDays({lat, lon, 0}, *zone, events::civilFromDays(firstDay),
                          events::civilFromDays(firstDay + days - 1));
        localDays = s.days.size();
    }
    std::printf(
        "{\"days\": %d, \"events\": %zu, \"local_days\": %zu, \"rss_start_kb\": %ld, "
        "\"rss_after_events_kb\": %ld, \"rss_after_local_days_kb\": %ld}\n",
        days, events, localDays, before, afterEvents, peakRssKb());
    return 0;
}

// The classic clock: zone standard time, the zone picked from the longitude,
// daylight off. Its overhead time converted to UT is compared with the
// nearest true upper transit.
int classicMode() {
    struct Site {
        const char* name;
        double lat, lon;
    };
    const Site sites[] = {{"Philadelphia", 39.95, -75.17},
                          {"Chicago", 41.88, -87.63},
                          {"Oklahoma City", 35.47, -97.52},
                          {"Phoenix", 33.45, -112.07},
                          {"San Francisco", 37.77, -122.42}};
    const double first = 315532800.0;  // 1980-01-01
    const double end = 3471292800.0;   // 2080-01-01
    std::vector<double> errors;
    for (const Site& site : sites) {
        const EventSearch s = findEvents({site.lat, site.lon, 0}, first - 2 * day, end + 2 * day);
        std::vector<double> transits;
        for (const Event& e : s.events)
            if (e.kind == EventKind::moonOverhead) transits.push_back(e.at);
        float zone = 0;
        if (const auto number = zoneNumberOf(static_cast<float>(site.lon))) zone = *number;
        for (double t = first; t < end; t += day) {
            const long days = static_cast<long>(t / day);
            // The civil month for the daylight rule (off here, but passed).
            const MoonOverhead o =
                estimateMoonOverhead(static_cast<double>(days) + 2440588.0, 1,
                                     static_cast<float>(site.lon), DaylightFlag::no);
            const double clockHours = o.hour + o.minutes / 60.0;
            const double ut = t + (clockHours + zone) * 3600.0;
            const auto it = std::lower_bound(transits.begin(), transits.end(), ut);
            double nearest = 1e300;
            if (it != transits.end()) nearest = *it - ut;
            if (it != transits.begin() && std::fabs(*(it - 1) - ut) < std::fabs(nearest))
                nearest = *(it - 1) - ut;
            errors.push_back(std::fabs(nearest) / 60.0);
        }
    }
    std::sort(errors.begin(), errors.end());
    auto at = [&](double p) { return errors[static_cast<size_t>(p * (errors.size() - 1))]; };
    std::printf("{\"dates\": %zu, \"median_min\": %.1f, \"p95_min\": %.1f, \"worst_min\": %.1f}\n",
                errors.size(), at(0.5), at(0.95), errors.back());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "events" && argc == 7)
        return eventsMode(std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]),
                          std::atoi(argv[5]), std::atoi(argv[6]));
    if (mode == "memory" && argc == 6)
        return memoryMode(std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]),
                          std::atoi(argv[5]));
    if (mode == "classic" && argc == 2) return classicMode();
    if (mode == "floor" && argc == 7)
        return floorMode(std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]),
                         std::atoi(argv[5]), std::atoi(argv[6]));
    if (mode == "batch" && argc == 6)
        return batchMode(argv[2], std::atof(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
    if (mode == "export-span" && argc == 7)
        return exportSpanMode(std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]),
                              std::atoi(argv[5]), std::atoi(argv[6]));
    std::fprintf(stderr, "usage: events_bench events|memory|classic|floor|batch|export-span ...\n");
    return 2;
}
