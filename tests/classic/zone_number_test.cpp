/*
 * Checks zoneNumberOf on both sides of each zone limit, and that longitudes outside the zones give
 * an empty result.
 */
#include "classic/zone_number.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

TEST(ZoneNumber, WesternBoundaryBelongsToTheZone) {
    constexpr std::optional<float> none;
    struct Case {
        float longitude;
        std::optional<float> zone;
    };
    // Zone 5 spans 25 degrees, from beyond -65 through -90; the others span 15.
    const Case cases[] = {
        {-65, none},      {-65.01f, 5},  {-80, 5},  {-90, 5},      {-90.01f, 6},
        {-105, 6},        {-105.01f, 7}, {-120, 7}, {-120.01f, 8}, {-135, 8},
        {-135.01f, none}, {-62, none},   {0, none}, {100, none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zoneNumberOf(c.longitude), c.zone) << c.longitude;
    }
}

}  // namespace
}  // namespace quorvale
