// The cost of the work done for every date of a forecast: zone, overhead
// time, declination and prime times, over the 100-year block 1980 to 2079.
// Part of quorvale_bench (never a test), run by `make bench`.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench_support.h"
#include "classic/calendar.h"
#include "classic/moon_declination.h"
#include "classic/prime_times.h"
#include "classic/zone_number.h"
#include "floor.h"

namespace quorvale {
namespace {

constexpr double firstDay = 29220;  // 1 January 1980
constexpr double lastDay = 65744;   // 31 December 2079
constexpr float longitude = -87.65f;
const std::string daylightFlag = "Y";  // as LOCFILE.DAT holds it

std::vector<DateInfo> centuryOfDates(const CalendarTables& tables) {
    std::vector<DateInfo> dates;
    for (double day = firstDay; day <= lastDay; ++day)
        dates.push_back(dateFromDayNumber(tables, day));
    return dates;
}

// One pass of the program's chain over the dates.
void chainPass(const std::vector<DateInfo>& dates, float& zoneNumber) {
    for (const DateInfo& date : dates) {
        if (const auto zone = zoneNumberOf(longitude)) zoneNumber = *zone;
        const MoonOverhead overhead = estimateMoonOverhead(date.julianDayNumber, date.date.month,
                                                           longitude, daylightFlagOf(daylightFlag));
        benchmark::DoNotOptimize(
            computeMoonDeclination(date.daysSince1980, longitude, daylightFlagOf(daylightFlag)));
        benchmark::DoNotOptimize(computePrimeTimes(overhead));
    }
}

void perDateChain(benchmark::State& state) {
    CalendarTables tables;
    fillCalendarTables(tables);
    const std::vector<DateInfo> dates = centuryOfDates(tables);
    float zoneNumber = 0;
    for (auto _ : state) chainPass(dates, zoneNumber);
    bench::perItemCounter(state, static_cast<int64_t>(dates.size()), "ns_per_date");
}
BENCHMARK(perDateChain)->Unit(benchmark::kMillisecond);

// The same with the step to the next date, as the block commands walk it.
void perDateChainWithStepping(benchmark::State& state) {
    CalendarTables tables;
    fillCalendarTables(tables);
    for (auto _ : state) {
        for (double day = firstDay; day <= lastDay; ++day) {
            const DateInfo date = dateFromDayNumber(tables, day);
            benchmark::DoNotOptimize(zoneNumberOf(longitude));
            const MoonOverhead overhead = estimateMoonOverhead(
                date.julianDayNumber, date.date.month, longitude, daylightFlagOf(daylightFlag));
            benchmark::DoNotOptimize(computeMoonDeclination(date.daysSince1980, longitude,
                                                            daylightFlagOf(daylightFlag)));
            benchmark::DoNotOptimize(computePrimeTimes(overhead));
        }
    }
    const auto datesPerBlock = static_cast<int64_t>(lastDay - firstDay + 1);
    bench::perItemCounter(state, datesPerBlock, "ns_per_date");
}
BENCHMARK(perDateChainWithStepping)->Unit(benchmark::kMillisecond);

// The floor of the chain: the same arithmetic and the two clock texts in a
// tight loop (bench/floor.cpp) over the same date records, first checked bit
// for bit against the program for every date of the century at three places.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first date where the floor and the program part, or an empty text.
std::string floorDiffers(const std::vector<DateInfo>& dates, const floor::Place& place,
                         const std::string& flag) {
    float programZone = 0, floorZone = 0;
    for (const DateInfo& d : dates) {
        if (const auto zone = zoneNumberOf(place.longitude)) programZone = *zone;
        const MoonOverhead o = estimateMoonOverhead(d.julianDayNumber, d.date.month,
                                                    place.longitude, daylightFlagOf(flag));
        const float declination =
            computeMoonDeclination(d.daysSince1980, place.longitude, daylightFlagOf(flag));
        const PrimeTimes times = computePrimeTimes(o);
        const floor::ChainResult f =
            floor::chain({d.julianDayNumber, d.daysSince1980, d.date.month}, place, floorZone);
        floorZone = f.zoneNumber;
        if (!sameBits(f.zoneNumber, programZone) || !sameBits(f.hour, o.hour) ||
            !sameBits(f.minutes, o.minutes) || !sameBits(f.daylightInEffect, o.daylightInEffect) ||
            !sameBits(f.declination, declination) || times.earlierText != f.earlierText.data() ||
            times.laterText != f.laterText.data())
            return formatDateLabel(d);
    }
    return {};
}

void perDateChainFloor(benchmark::State& state) {
    CalendarTables tables;
    fillCalendarTables(tables);
    const std::vector<DateInfo> dates = centuryOfDates(tables);
    for (const auto& [lon, flag] :
         {std::pair{longitude, daylightFlag}, std::pair{-90.0f, std::string("N")},
          std::pair{-122.42f, std::string("Y")}}) {
        const floor::Place place{lon, flag == "Y", flag == "N"};
        if (const std::string date = floorDiffers(dates, place, flag); !date.empty()) {
            state.SkipWithError(("the floor is not the program's arithmetic on " + date).c_str());
            return;
        }
    }
    const floor::Place place{longitude, daylightFlag == "Y", daylightFlag == "N"};
    for (auto _ : state) benchmark::DoNotOptimize(floor::chainOver(dates, place));
    bench::perItemCounter(state, static_cast<int64_t>(dates.size()), "ns_per_date");
}
BENCHMARK(perDateChainFloor)->Unit(benchmark::kMillisecond);

// The chain against its floor, a pass of each in every iteration, so that
// both meet the same load of a shared machine: the ratio of their times.
void perDateChainAgainstFloor(benchmark::State& state) {
    CalendarTables tables;
    fillCalendarTables(tables);
    const std::vector<DateInfo> dates = centuryOfDates(tables);
    const floor::Place place{longitude, daylightFlag == "Y", daylightFlag == "N"};
    float zoneNumber = 0;
    bench::PairTimer timer;
    for (auto _ : state) {
        timer.first([&] { chainPass(dates, zoneNumber); });
        timer.second([&] { benchmark::DoNotOptimize(floor::chainOver(dates, place)); });
    }
    timer.report(state, dates.size());
}
BENCHMARK(perDateChainAgainstFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvale
