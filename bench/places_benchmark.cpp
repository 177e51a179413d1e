// The gazetteer's cost at every export run: reading the shipped world places
// file, and looking up a typed place name in it. Its own program,
// quorvale_bench_places (never a test).
#include <benchmark/benchmark.h>

#include <string>

#include "places/places.h"

namespace quorvale::places {
namespace {

const std::string placesFile = QUORVALE_PLACES_FILE;

void loadWorldPlaces(benchmark::State& state) {
    std::string whyNot;
    for (auto _ : state) benchmark::DoNotOptimize(loadGazetteer(placesFile, whyNot));
    state.SetLabel(whyNot);
}
BENCHMARK(loadWorldPlaces)->Unit(benchmark::kMillisecond);

void findPlace(benchmark::State& state, const char* query) {
    std::string whyNot;
    const std::optional<Gazetteer> gazetteer = loadGazetteer(placesFile, whyNot);
    if (!gazetteer) {
        state.SkipWithError(whyNot.c_str());
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(findPlaces(*gazetteer, query));
}
BENCHMARK_CAPTURE(findPlace, name, "Chicago")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(findPlace, name_and_region, "Springfield, IL")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(findPlace, name_and_country, "Paris, France")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvale::places
