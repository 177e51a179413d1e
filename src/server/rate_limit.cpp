/*
 * Decides whether a client may be served now, by refilling its bucket for the time since its last
 * request and then taking one token.
 */
#include "server/rate_limit.h"

#include <algorithm>
#include <cmath>

namespace quorvale::server {

int admit(TokenBuckets& limits, const std::string& client, double nowSeconds) {
    if (limits.rate <= 0) return 0;
    const std::lock_guard lock(limits.mutex);
    if (limits.buckets.size() >= limits.mostClients && !limits.buckets.count(client)) {
        // A bucket that has filled up again is the same as none.
        std::erase_if(limits.buckets, [&](const auto& entry) {
            return entry.second.tokens + (nowSeconds - entry.second.at) * limits.rate >=
                   limits.burst;
        });
        // If no bucket had filled up, all are dropped and clients start again with a full burst,
        // which keeps the map bounded.
        if (limits.buckets.size() >= limits.mostClients) limits.buckets.clear();
    }
    const auto [found, added] =
        limits.buckets.try_emplace(client, TokenBuckets::Bucket{limits.burst, nowSeconds});
    TokenBuckets::Bucket& bucket = found->second;
    // The max keeps a time earlier than the last one from taking tokens away.
    bucket.tokens =
        std::min(limits.burst, bucket.tokens + std::max(0.0, nowSeconds - bucket.at) * limits.rate);
    bucket.at = nowSeconds;
    if (bucket.tokens >= 1) {
        bucket.tokens -= 1;
        return 0;
    }
    // At rate 0.25 an empty bucket waits 1 / 0.25 = 4 seconds.
    return std::max(1, static_cast<int>(std::ceil((1 - bucket.tokens) / limits.rate)));
}

}  // namespace quorvale::server
