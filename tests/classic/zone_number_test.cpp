#include "classic/zone_number.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

TEST(ZoneNumber, WesternBoundaryBelongsToTheZone) {
    constexpr float unchanged = 3;  // a value no zone gives
    struct Case {
        float longitude, zone;
    };
    const Case cases[] = {
        {-65, unchanged},
        {-65.01f, 5},
        {-80, 5},
        {-90, 5},
        {-90.01f, 6},
        {-105, 6},
        {-105.01f, 7},
        {-120, 7},
        {-120.01f, 8},
        {-135, 8},
        {-135.01f, unchanged},
        {-62, unchanged},
        {0, unchanged},
        {100, unchanged},
    };
    for (const Case& c : cases) {
        float zoneNumber = unchanged;
        updateZoneNumber(c.longitude, zoneNumber);
        EXPECT_EQ(zoneNumber, c.zone) << c.longitude;
    }
}

}  // namespace
}  // namespace quorvale
