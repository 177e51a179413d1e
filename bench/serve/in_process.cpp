// The work of one served request done in process by the export API: a
// place planned from its coordinates, its days built and written by the
// format's writer into a string, on one thread. Prints the CPU time a
// request took, in microseconds, for bench_serve.py to set beside the
// server's.
//   quorvale_bench_serve_in_process PLACES_FILE FORMAT DAYS COUNT
// PLACES_FILE: "LAT LON" a line; FORMAT a name of the table of formats.
#include <time.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "export/export_run.h"
#include "export/formats.h"

using namespace quorvale;

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PLACES_FILE FORMAT DAYS COUNT\n", argv[0]);
        return 2;
    }
    std::vector<std::pair<double, double>> points;
    std::ifstream in(argv[1]);
    for (double lat = 0, lon = 0; in >> lat >> lon;) points.emplace_back(lat, lon);
    const exporting::FormatEntry* format = exporting::formatNamed(argv[2]);
    const int days = std::stoi(argv[3]);
    const int count = std::stoi(argv[4]);
    if (points.empty() || !format || days < 1 || count < 1) return 2;
    std::size_t bytes = 0;
    const double start = cpuSeconds();
    for (int i = 0; i < count; ++i) {
        const auto& [lat, lon] = points[static_cast<std::size_t>(i) % points.size()];
        exporting::ExportAsk ask;
        exporting::PlaceAsk place;
        place.by = exporting::PlaceAsk::By::point;
        place.latitudeDeg = lat;
        place.longitudeDeg = lon;
        ask.places.push_back(place);
        ask.from = events::dateOf(2027, 5, 1);
        ask.days = days;
        ask.format = format->format;
        exporting::PlanSetting setting;
        const exporting::Planning planning = exporting::planExport(ask, setting);
        if (!planning.plan) {
            std::fprintf(stderr, "%s\n", planning.refusal.line.c_str());
            return 1;
        }
        exporting::DocumentInfo info = exporting::documentInfoFor(planning.plan->request);
        const exporting::PlaceBuild build = exporting::buildPlace(*planning.plan, 0);
        if (!build.record) return 1;
        std::ostringstream out;
        format->writer.begin(out, info);
        exporting::writePlace(out, format->writer, info, *build.record, 0);
        format->writer.end(out, info);
        bytes += out.str().size();
    }
    const double seconds = cpuSeconds() - start;
    std::printf("{\"cpu_us_per_request\": %.1f, \"requests\": %d, \"bytes\": %zu}\n",
                seconds * 1e6 / count, count, bytes);
    return 0;
}
