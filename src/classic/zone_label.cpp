#include "classic/zone_label.h"

#include <array>

namespace quorvale {

namespace {

struct ZoneNames {
    float zoneNumber;
    std::string_view standard;
    std::string_view daylight;
};

constexpr std::array<ZoneNames, 4> zoneNames{{
    {5, "Eastern Standard Time", "Eastern Daylight Savings Time"},
    {6, "Central Standard Time", "Central Daylight Savings Time"},
    {7, "Mountain Standard Time", "Mountain Daylight Savings Time"},
    {8, "Pacific Standard Time", "Pacific Daylight Savings Time"},
}};

}  // namespace

std::string_view zoneLabelText(float zoneNumber, float daylightInEffect) {
    for (const ZoneNames& zone : zoneNames)
        if (zone.zoneNumber == zoneNumber)
            return daylightInEffect == 1 ? zone.daylight : zone.standard;
    return {};
}

std::string zoneLabel(float zoneNumber, float daylightInEffect) {
    return std::string(zoneLabelText(zoneNumber, daylightInEffect));
}

}  // namespace quorvale
