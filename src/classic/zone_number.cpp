/*
 * Looks a longitude up in a table of adjoining bands, east positive.
 */
#include "classic/zone_number.h"

namespace quorvale {

namespace {

struct Zone {
    float western;  // included
    float eastern;  // excluded
    float number;
};

constexpr Zone zones[] = {
    {-90, -65, 5},    // Eastern
    {-105, -90, 6},   // Central
    {-120, -105, 7},  // Mountain
    {-135, -120, 8},  // Pacific
};

}  // namespace

std::optional<float> zoneNumberOf(float longitude) {
    for (const Zone& zone : zones)
        if (zone.western <= longitude && longitude < zone.eastern) return zone.number;
    // Reached east of -65 too: -65 itself is excluded, while -135 gives 8.
    return std::nullopt;
}

}  // namespace quorvale
