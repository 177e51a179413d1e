/*
 * Keeps running totals of requests, latency and day cache use, and writes them out as Prometheus
 * text. The count functions and metricsText take the same mutex, so threads may call them at once
 * and the text shows the totals of a single moment. Nothing here resets a total, as counters
 * require.
 */
#include "server/metrics.h"

#include <cstdio>

namespace quorvale::server {

void countRequest(Metrics& metrics, std::string_view route, int status, double seconds) {
    const std::lock_guard lock(metrics.mutex);
    // A route and status pair seen for the first time starts from zero, as the map creates its
    // entry.
    ++metrics.requests[{std::string(route), status}];
    for (std::size_t i = 0; i < latencyBounds.size(); ++i)
        if (seconds <= latencyBounds[i]) {
            // Only the first bound that fits is counted: 0.003 seconds goes to 0.005 alone. Above
            // 2.5 seconds no bucket is raised, just the count and sum below.
            ++metrics.latencyBuckets[i];
            break;
        }
    ++metrics.latencyCount;
    metrics.latencySeconds += seconds;
}

void countCacheHit(Metrics& metrics) {
    const std::lock_guard lock(metrics.mutex);
    ++metrics.cacheHits;
}

void countComputed(Metrics& metrics, double seconds) {
    const std::lock_guard lock(metrics.mutex);
    ++metrics.cacheMisses;
    metrics.computeSeconds += seconds;
}

namespace {

std::string number(double value) {
    char text[40];
    // Nine significant digits at most, so the longest result fits well within 40 characters.
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

std::string metricsText(Metrics& metrics) {
    const std::lock_guard lock(metrics.mutex);
    std::string text;
    text += "# HELP quorvale_requests_total Requests answered, by route and status.\n";
    text += "# TYPE quorvale_requests_total counter\n";
    for (const auto& [key, count] : metrics.requests)
        text += "quorvale_requests_total{route=\"" + key.first + "\",status=\"" +
                std::to_string(key.second) + "\"} " + std::to_string(count) + "\n";
    text += "# HELP quorvale_request_seconds Time from a request's arrival to its answer.\n";
    text += "# TYPE quorvale_request_seconds histogram\n";
    std::uint64_t cumulative = 0;
    for (std::size_t i = 0; i < latencyBounds.size(); ++i) {
        // Prometheus expects each bucket to include the faster ones, so own counts of 2, 0, 3 are
        // written as 2, 2, 5.
        cumulative += metrics.latencyBuckets[i];
        text += "quorvale_request_seconds_bucket{le=\"" + number(latencyBounds[i]) + "\"} " +
                std::to_string(cumulative) + "\n";
    }
    // The total count stands for +Inf, which brings in the requests slower than the last bound.
    text += "quorvale_request_seconds_bucket{le=\"+Inf\"} " + std::to_string(metrics.latencyCount) +
            "\n";
    text += "quorvale_request_seconds_sum " + number(metrics.latencySeconds) + "\n";
    text += "quorvale_request_seconds_count " + std::to_string(metrics.latencyCount) + "\n";
    text += "# HELP quorvale_compute_seconds_total Time spent computing places' days.\n";
    text += "# TYPE quorvale_compute_seconds_total counter\n";
    text += "quorvale_compute_seconds_total " + number(metrics.computeSeconds) + "\n";
    text += "# HELP quorvale_day_cache_hits_total Places' days found in the cache.\n";
    text += "# TYPE quorvale_day_cache_hits_total counter\n";
    text += "quorvale_day_cache_hits_total " + std::to_string(metrics.cacheHits) + "\n";
    text += "# HELP quorvale_day_cache_misses_total Places' days computed.\n";
    text += "# TYPE quorvale_day_cache_misses_total counter\n";
    text += "quorvale_day_cache_misses_total " + std::to_string(metrics.cacheMisses) + "\n";
    return text;
}

}  // namespace quorvale::server
