// The gazetteer's cost at every export run: opening the indexed world places
// file (mapped), looking up a typed place name in it, and naming a point by
// its nearest place. Its own program, quorvale_bench_places (never a test);
// the cold look-up of a fresh process and its memory are measured by
// tools/bench.sh around `quorvale cities`.
#include <benchmark/benchmark.h>

#include <string>

#include "places/places.h"

namespace quorvale::places {
namespace {

const std::string placesFile = QUORVALE_PLACES_INDEX;

void openWorldPlaces(benchmark::State& state) {
    std::string whyNot;
    for (auto _ : state) benchmark::DoNotOptimize(mapGazetteer(placesFile, whyNot));
    state.SetLabel(whyNot);
}
BENCHMARK(openWorldPlaces)->Unit(benchmark::kMicrosecond);

void findPlace(benchmark::State& state, const char* query) {
    std::string whyNot;
    const std::optional<Gazetteer> gazetteer = mapGazetteer(placesFile, whyNot);
    if (!gazetteer) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(findPlaces(*gazetteer, query));
}
BENCHMARK_CAPTURE(findPlace, name, "Chicago")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(findPlace, name_and_region, "Springfield, IL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(findPlace, name_and_country, "Paris, France")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(findPlace, alternate_name, "Geneva")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(findPlace, beginning_only, "Chicag")->Unit(benchmark::kMicrosecond);

// Points spread over the world (80 S to 80 N), land and sea, each named by
// its nearest place.
void nearestPlace(benchmark::State& state) {
    std::string whyNot;
    const std::optional<Gazetteer> gazetteer = mapGazetteer(placesFile, whyNot);
    if (!gazetteer) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const double latitude = -80 + static_cast<double>((i * 37) % 160);
        const double longitude = -180 + static_cast<double>((i * 113) % 360);
        benchmark::DoNotOptimize(nearestPlaces(*gazetteer, latitude, longitude, 1));
        ++i;
    }
}
BENCHMARK(nearestPlace)->Unit(benchmark::kMicrosecond);

// A point beside a town, as an angler's usually is.
void nearestPlaceOnAlake(benchmark::State& state) {
    std::string whyNot;
    const std::optional<Gazetteer> gazetteer = mapGazetteer(placesFile, whyNot);
    if (!gazetteer) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(nearestPlaces(*gazetteer, 47.545, -94.775, 1));
}
BENCHMARK(nearestPlaceOnAlake)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvale::places
