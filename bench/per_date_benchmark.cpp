// The cost of the work done for every date of a forecast: zone, overhead
// time, declination and prime times, over the 100-year block 1980 to 2079.
// Part of quorvale_bench (never a test), run by `make bench`.
#include <benchmark/benchmark.h>

#include <vector>

#include "astronomy/moon_declination.h"
#include "astronomy/zone_number.h"
#include "dates/calendar.h"
#include "forecast/prime_times.h"

namespace quorvale {
namespace {

constexpr double firstDay = 29220;  // 1 January 1980
constexpr double lastDay = 65744;   // 31 December 2079
constexpr float longitude = -87.65f;
const std::string daylightFlag = "Y";

std::vector<DateInfo> centuryOfDates(const CalendarTables& tables) {
    std::vector<DateInfo> dates;
    for (double day = firstDay; day <= lastDay; ++day)
        dates.push_back(dateFromDayNumber(tables, day));
    return dates;
}

void perDateChain(benchmark::State& state) {
    CalendarTables tables;
    fillCalendarTables(tables);
    const std::vector<DateInfo> dates = centuryOfDates(tables);
    float zoneNumber = 0;
    for (auto _ : state) {
        for (const DateInfo& date : dates) {
            updateZoneNumber(longitude, zoneNumber);
            const MoonOverhead overhead = estimateMoonOverhead(
                date.julianDayNumber, date.date.month, longitude, daylightFlag);
            benchmark::DoNotOptimize(
                computeMoonDeclination(date.daysSince1980, longitude, daylightFlag));
            benchmark::DoNotOptimize(computePrimeTimes(overhead));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
    state.counters["ns_per_date"] =
        benchmark::Counter(static_cast<double>(state.iterations() * dates.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(perDateChain)->Unit(benchmark::kMillisecond);

// The same with the step to the next date, as the block commands walk it.
void perDateChainWithStepping(benchmark::State& state) {
    CalendarTables tables;
    fillCalendarTables(tables);
    float zoneNumber = 0;
    for (auto _ : state) {
        for (double day = firstDay; day <= lastDay; ++day) {
            const DateInfo date = dateFromDayNumber(tables, day);
            updateZoneNumber(longitude, zoneNumber);
            const MoonOverhead overhead = estimateMoonOverhead(
                date.julianDayNumber, date.date.month, longitude, daylightFlag);
            benchmark::DoNotOptimize(
                computeMoonDeclination(date.daysSince1980, longitude, daylightFlag));
            benchmark::DoNotOptimize(computePrimeTimes(overhead));
        }
    }
    const auto datesPerBlock = static_cast<int64_t>(lastDay - firstDay + 1);
    state.SetItemsProcessed(state.iterations() * datesPerBlock);
    state.counters["ns_per_date"] =
        benchmark::Counter(static_cast<double>(state.iterations() * datesPerBlock),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(perDateChainWithStepping)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvale
