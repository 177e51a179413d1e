// The gazetteer's cost at every export run: opening the indexed world places
// file (mapped), looking up a typed place name in it from a cold start and
// once it is read, and naming a point by its nearest place. Its own program,
// quorvale_bench_places (never a test); bench/run_bench.py adds the whole
// process and its memory around `quorvale cities`.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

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

// A look-up from a cold start: the index dropped from the page cache (this
// file only, as after a reboot), then mapped and a name looked up in it.
void coldLookUp(benchmark::State& state, const char* query) {
    std::string whyNot;
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = ::open(placesFile.c_str(), O_RDONLY);
        if (fd >= 0) {
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            ::close(fd);
        }
        state.ResumeTiming();
        const std::optional<Gazetteer> gazetteer = mapGazetteer(placesFile, whyNot);
        if (!gazetteer) {
            state.SkipWithError(whyNot.c_str());
            return;
        }
        benchmark::DoNotOptimize(findPlaces(*gazetteer, query));
    }
}
BENCHMARK_CAPTURE(coldLookUp, name, "Geneva")->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(coldLookUp, name_and_region, "Springfield, IL")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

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
