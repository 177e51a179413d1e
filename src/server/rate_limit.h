#pragma once
// A token bucket per client address: each holds up to burst tokens, refilled
// at rate a second; a request takes one or waits.
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quorvale::server {

struct TokenBuckets {
    double rate = 20;                  // tokens a second; 0 turns the limit off
    double burst = 40;                 // the most a bucket holds
    std::size_t mostClients = 100000;  // buckets kept; the full ones go first past it
    struct Bucket {
        double tokens = 0;
        double at = 0;  // seconds, when tokens was counted
    };
    std::mutex mutex;
    std::unordered_map<std::string, Bucket> buckets;
};

// 0 when the client's request at nowSeconds (a steady clock) may go on;
// else the whole seconds until a token will be there (at least 1).
int admit(TokenBuckets& limits, const std::string& client, double nowSeconds);

}  // namespace quorvale::server
