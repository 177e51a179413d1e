#pragma once
// The server's counts for /metrics, in Prometheus's text format: requests by
// route and status, their latency, the time spent computing days, and the
// day cache's hits and misses.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

namespace quorvale::server {

// The latency histogram's upper bounds, in seconds.
inline constexpr std::array<double, 12> latencyBounds = {
    0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.5, 2.5};

struct Metrics {
    std::mutex mutex;
    std::map<std::pair<std::string, int>, std::uint64_t> requests;     // (route, status) -> count
    std::array<std::uint64_t, latencyBounds.size()> latencyBuckets{};  // each bound's own count
    std::uint64_t latencyCount = 0;
    double latencySeconds = 0;
    double computeSeconds = 0;  // building places' days
    std::uint64_t cacheHits = 0;
    std::uint64_t cacheMisses = 0;
};

// One request answered: its route ("/v1/days", or "other"), status and
// time from its arrival to its answer, in seconds.
void countRequest(Metrics& metrics, std::string_view route, int status, double seconds);

// One place's days asked of the cache: found, or computed in seconds.
void countCacheHit(Metrics& metrics);
void countComputed(Metrics& metrics, double seconds);

// The whole exposition text.
std::string metricsText(Metrics& metrics);

}  // namespace quorvale::server
