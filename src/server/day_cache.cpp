/*
 * Keeps computed place records in memory, as a list ordered by last use and an index from key to
 * list node. placeKey builds the text key, cachedPlace looks a record up and keepPlace adds one.
 * Those two hold the cache's mutex while they touch the list, the index and heldDays, which have
 * to change together.
 */
#include "server/day_cache.h"

#include "export/local_time_text.h"
#include "export/writer_text.h"

namespace quorvale::server {

std::shared_ptr<const exporting::PlaceRecord> cachedPlace(DayCache& cache, const std::string& key) {
    const std::lock_guard lock(cache.mutex);
    const auto found = cache.index.find(key);
    if (found == cache.index.end()) return nullptr;
    // Splicing relinks the node without copying it, so the iterator stored in the index stays
    // valid.
    cache.order.splice(cache.order.begin(), cache.order, found->second);
    return found->second->second;
}

void keepPlace(DayCache& cache, const std::string& key,
               std::shared_ptr<const exporting::PlaceRecord> record) {
    const std::size_t days = record->days.size();
    if (days > cache.mostDays) return;
    const std::lock_guard lock(cache.mutex);
    // Two threads may compute the same key at once: the first record stays, and its days are
    // counted once.
    if (cache.index.count(key)) return;
    while (!cache.order.empty() && cache.heldDays + days > cache.mostDays) {
        cache.heldDays -= cache.order.back().second->days.size();
        cache.index.erase(cache.order.back().first);
        cache.order.pop_back();
    }
    cache.order.emplace_front(key, std::move(record));
    cache.index[key] = cache.order.begin();
    cache.heldDays += days;
}

std::string placeKey(const exporting::Request& request) {
    const exporting::RequestPlace& place = request.places.at(0);
    return place.name + "|" + exporting::fixedText(place.latitudeDeg, 6) + "|" +
           exporting::fixedText(place.longitudeDeg, 6) + "|" + place.zone + "|" +
           std::string(exporting::methodName(request.method)) + "|" +
           exporting::dateText(request.from) + "|" + exporting::dateText(request.to) + "|" +
           std::to_string(request.majorMinutes) + "|" + std::to_string(request.minorMinutes) + "|" +
           (request.daylight ? "d" : "s") + "|" + exporting::fixedText(request.elevationM, 1);
}

}  // namespace quorvale::server
