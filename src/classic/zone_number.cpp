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

void updateZoneNumber(float longitude, float& zoneNumber) {
    for (const Zone& zone : zones) {
        if (zone.western <= longitude && longitude < zone.eastern) {
            zoneNumber = zone.number;
            return;
        }
    }
}

}  // namespace quorvale
