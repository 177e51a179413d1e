// The engine's side of tools/bench_events.sh.
//   events_bench events LAT LON FIRST_UT DAYS REPEATS   the events of DAYS days,
//       timed around the search alone, best of REPEATS: one JSON line
//   events_bench memory LAT LON FIRST_UT DAYS           findEvents and findLocalDays
//       over DAYS days, one JSON line with the peak resident set
//   events_bench classic                                the classic overhead
//       estimate against the true upper transit, 1980-2079: one JSON line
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
#include "events/events.h"
#include "events/local_days.h"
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
        const LocalDaySearch s = findLocalDays({lat, lon, 0}, *zone, civilFromDays(firstDay),
                                               civilFromDays(firstDay + days - 1));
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
    std::fprintf(stderr, "usage: events_bench events|memory|classic ...\n");
    return 2;
}
