#pragma once
// The places' computed days kept for the next request that asks the same:
// least recently used first out, bounded by the number of days held.
#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "export/export_types.h"

namespace quorvale::server {

struct DayCache {
    std::size_t mostDays = 20000;  // days held at most, over all places
    std::mutex mutex;
    std::size_t heldDays = 0;
    using Entry = std::pair<std::string, std::shared_ptr<const exporting::PlaceRecord>>;
    std::list<Entry> order;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
};

// The record kept under key, now the most recently used; null when none.
std::shared_ptr<const exporting::PlaceRecord> cachedPlace(DayCache& cache, const std::string& key);

// Keeps record under key, dropping the least recently used until the days
// fit; a record longer than the whole bound is not kept.
void keepPlace(DayCache& cache, const std::string& key,
               std::shared_ptr<const exporting::PlaceRecord> record);

// The key of a request's one place: everything its days depend on.
std::string placeKey(const exporting::Request& request);

}  // namespace quorvale::server
