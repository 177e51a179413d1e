// The cost of finding a place's zone from its coordinates in the offline
// table: points all over the earth (mostly sea, where the table is coarse),
// points near cities and points in border regions, where the table holds
// boundary edges; each lookup of the border regions timed alone for its
// median and 99th percentile (the clock's own cost, some 20 ns, included);
// and the unpacking of the table's cells, which the first lookup in each
// pays. Part of quorvale_bench (never a test), run by `make bench`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "bench_support.h"
#include "zones/zone_boundaries.h"
#include "zones/zone_lookup.h"

namespace quorvale {
namespace {

struct Point {
    double latitudeDeg;
    double longitudeDeg;
};

constexpr int pointCount = 4096;

std::vector<Point> pointsOverTheEarth() {
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> latitude(-90, 90);
    std::uniform_real_distribution<double> longitude(-180, 180);
    std::vector<Point> points;
    for (int i = 0; i < pointCount; ++i) points.push_back({latitude(random), longitude(random)});
    return points;
}

std::vector<Point> pointsNearCities() {
    constexpr Point cities[] = {
        {41.85, -87.65},  {39.74, -104.98}, {40.71, -74.01}, {34.05, -118.24}, {19.43, -99.13},
        {-23.55, -46.64}, {-34.61, -58.38}, {51.51, -0.13},  {48.85, 2.35},    {52.52, 13.40},
        {41.01, 28.98},   {55.75, 37.62},   {30.04, 31.24},  {6.52, 3.38},     {-1.28, 36.82},
        {-26.20, 28.05},  {35.69, 51.42},   {24.86, 67.01},  {28.61, 77.21},   {22.57, 88.36},
        {23.81, 90.41},   {13.76, 100.50},  {-6.21, 106.85}, {31.22, 121.46},  {39.90, 116.40},
        {37.57, 126.98},  {35.69, 139.69},  {14.60, 120.98}, {-33.87, 151.21}, {-36.85, 174.76},
    };
    std::mt19937_64 random(20261220);
    std::uniform_real_distribution<double> jitter(-1, 1);
    std::vector<Point> points;
    for (int i = 0; i < pointCount; ++i) {
        const Point& c = cities[i % std::size(cities)];
        points.push_back({c.latitudeDeg + jitter(random), c.longitudeDeg + jitter(random)});
    }
    return points;
}

// Within a degree of a point in each of these border regions: Indiana, Navajo
// and Hopi land, Spain and Portugal, Nepal, India and China, the Volga,
// Siberia, western Brazil, Kazakhstan, Mexico, the Canadian prairies,
// Australia, Mongolia, Samoa and Tonga, Yakutia, Chile and Argentina.
std::vector<Point> pointsInBorderRegions() {
    constexpr Point regions[] = {
        {38.7, -87.0},  {36.0, -110.5}, {39.0, -7.0},    {27.5, 88.5},   {50.0, 46.0},
        {56.0, 85.0},   {-9.0, -70.0},  {48.0, 60.0},    {25.0, -105.0}, {53.0, -110.0},
        {-29.0, 141.0}, {47.0, 97.0},   {-14.2, -170.8}, {63.0, 135.0},  {-45.0, -71.0},
    };
    std::mt19937_64 random(20270101);
    std::uniform_real_distribution<double> jitter(-1, 1);
    std::vector<Point> points;
    for (int i = 0; i < pointCount; ++i) {
        const Point& c = regions[i % std::size(regions)];
        points.push_back({c.latitudeDeg + jitter(random), c.longitudeDeg + jitter(random)});
    }
    return points;
}

void lookUp(benchmark::State& state, const std::vector<Point>& points) {
    for (auto _ : state) {
        for (const Point& p : points) {
            benchmark::DoNotOptimize(zones::zoneForCoordinates(p.latitudeDeg, p.longitudeDeg));
        }
    }
    bench::perItemCounter(state, static_cast<std::int64_t>(points.size()), "ns_per_lookup");
}

void zoneLookupOverTheEarth(benchmark::State& state) { lookUp(state, pointsOverTheEarth()); }
BENCHMARK(zoneLookupOverTheEarth)->Unit(benchmark::kMicrosecond);

void zoneLookupNearCities(benchmark::State& state) { lookUp(state, pointsNearCities()); }
BENCHMARK(zoneLookupNearCities)->Unit(benchmark::kMicrosecond);

void zoneLookupInBorderRegions(benchmark::State& state) { lookUp(state, pointsInBorderRegions()); }
BENCHMARK(zoneLookupInBorderRegions)->Unit(benchmark::kMicrosecond);

// Each lookup timed alone: the median and the 99th percentile in ns.
void zoneLookupLatencyInBorderRegions(benchmark::State& state) {
    const std::vector<Point> points = pointsInBorderRegions();
    // The cells unpacked before the clock starts.
    for (const Point& p : points) zones::zoneForCoordinates(p.latitudeDeg, p.longitudeDeg);
    std::vector<double> nanoseconds;
    nanoseconds.reserve(points.size() * 64);
    for (auto _ : state) {
        for (const Point& p : points) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(zones::zoneForCoordinates(p.latitudeDeg, p.longitudeDeg));
            const auto stop = std::chrono::steady_clock::now();
            nanoseconds.push_back(std::chrono::duration<double, std::nano>(stop - start).count());
        }
    }
    std::sort(nanoseconds.begin(), nanoseconds.end());
    state.counters["median_ns"] = nanoseconds[nanoseconds.size() / 2];
    state.counters["p99_ns"] = nanoseconds[nanoseconds.size() * 99 / 100];
    state.counters["max_ns"] = nanoseconds.back();
}
BENCHMARK(zoneLookupLatencyInBorderRegions)->Unit(benchmark::kMicrosecond)->Iterations(25);

// What the first lookup of a process pays: the table opened and the cell of
// the point unpacked (Chicago's).
void zoneFirstLookupUnpacking(benchmark::State& state) {
    for (auto _ : state) {
        const zones::boundaries::Table t =
            zones::boundaries::openTable(zones::boundaries::packedTable());
        const std::uint32_t piece = zones::boundaries::gridPiece(t, 90 + 41, 180 - 88);
        benchmark::DoNotOptimize(
            &zones::boundaries::cellPieces(t, zones::boundaries::indexOf(piece)));
    }
}
BENCHMARK(zoneFirstLookupUnpacking)->Unit(benchmark::kMicrosecond);

// Every cell unpacked: the most that lookups all over the earth pay.
void zoneEveryCellUnpacking(benchmark::State& state) {
    for (auto _ : state) {
        const zones::boundaries::Table t =
            zones::boundaries::openTable(zones::boundaries::packedTable());
        for (std::uint32_t c = 0; c < t.cellCount; ++c) {
            benchmark::DoNotOptimize(&zones::boundaries::cellPieces(t, c));
        }
    }
}
BENCHMARK(zoneEveryCellUnpacking)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvale
