// The server's answer to a feed request that the client already holds, in
// process (no HTTP, no sockets): the CPU a 304 costs the service itself.
//   quorvale_bench_serve_304 PLACES_FILE COUNT
#include <time.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "server/service.h"

using namespace quorvale;

namespace {

// CPU time of the whole process, all its threads together, so time spent waiting for a processor
// is not counted.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

// Compares names exactly, case included, and returns the first match, or an empty text when the
// header is absent.
std::string headerOf(const server::Answer& a, const std::string& name) {
    for (const auto& [key, value] : a.headers)
        if (key == name) return value;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PLACES_FILE COUNT\n", argv[0]);
        return 2;
    }
    server::ServiceSetting setting;
    setting.now = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    setting.programVersion = "bench";
    setting.tzdataVersion = "bench";
    server::Service service{setting};
    std::vector<std::string> queries;
    std::vector<std::string> tags;
    std::ifstream in(argv[1]);
    for (std::string lat, lon; in >> lat >> lon && queries.size() < 200;) {
        queries.push_back("lat=" + lat + "&lon=" + lon);
        // Asked once without a tag before the clock starts. The tag is stored at the same position
        // as its query, so the timed loop can pair them by index.
        const server::Answer a = server::answer(service, {"/v1/calendar.ics", queries.back(), ""});
        if (a.status != 200) return 1;
        tags.push_back(headerOf(a, "ETag"));
    }
    const int count = std::stoi(argv[2]);
    if (queries.empty() || count < 1) return 2;
    const double start = cpuSeconds();
    for (int i = 0; i < count; ++i) {
        // Goes round the places: with 200 of them, request 200 asks for place 0 again.
        const std::size_t k = static_cast<std::size_t>(i) % queries.size();
        const server::Answer a = server::answer(service, {"/v1/calendar.ics", queries[k], tags[k]});
        // A full answer among the timed ones would spoil the mean, so the run ends without
        // printing a figure.
        if (a.status != 304) return 1;
    }
    std::printf("{\"cpu_us_per_304\": %.2f, \"requests\": %d}\n",
                (cpuSeconds() - start) * 1e6 / count, count);
    return 0;
}
