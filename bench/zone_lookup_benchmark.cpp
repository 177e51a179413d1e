// The cost of finding a place's zone from its coordinates in the offline
// table: points all over the earth (mostly sea, where the table is coarse),
// and points near cities, where borders make it deepest. Part of
// quorvale_bench (never a test), run by `make bench`.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "bench_support.h"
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

}  // namespace
}  // namespace quorvale
