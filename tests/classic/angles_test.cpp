/*
 * Checks angle wrapping, quarter-degree rounding, the inverse tangent and arcsine, and two
 * conversion constants. Wrapping, rounding and the constants are compared for exact equality, so a
 * change of precision that moves a single bit of a result fails here.
 */
#include "classic/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvale {
namespace {

TEST(Angles, WrapPositiveNeverGivesZero) {
    struct Case {
        float x, wrapped;
    };
    const Case cases[] = {
        {0, 360},
        {720, 360},
        {-30, 330},
        {359.5f, 359.5f},
        {360, 360},
        {-360, 360},
        {65000.5f, 200.5f},
        {-1000, 80},
        {0.25f, 0.25f},
        // The mean longitude late in 2079: whole turns come off without loss.
        {481000.03125f, 40.03125f},
    };
    for (const Case& c : cases) EXPECT_EQ(wrapPositive(c.x, 360), c.wrapped) << c.x;
}

TEST(Angles, RoundToQuarterTakesHalvesUp) {
    struct Case {
        float x, rounded;
    };
    // Up means toward positive infinity, not away from zero: 10.125 is 40.5 quarters and becomes
    // 41, while -10.125 is -40.5 quarters and becomes -40, which is -10.0.
    const Case cases[] = {
        {10.125f, 10.25f},    {-10.125f, -10.0f}, {-10.13f, -10.25f}, {10.1f, 10.0f},
        {-16.97984f, -17.0f}, {0.124f, 0.0f},     {-0.125f, 0.0f},    {28.875f, 29.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(roundToQuarter(c.x), c.rounded) << c.x;
}

TEST(Angles, QuadrantArctanAndArcsine) {
    // This is a float widened to double. The expected angles must add the same value, because
    // exact pi differs by about 9e-8, more than EXPECT_DOUBLE_EQ allows.
    const double pi = halfTurnRadians();
    EXPECT_DOUBLE_EQ(quadrantArctan(1, 1), std::atan(1.0));
    EXPECT_DOUBLE_EQ(quadrantArctan(1, -1), std::atan(-1.0) + pi);
    // A negative second argument adds a half turn, so (-1, -1) gives 225 degrees where std::atan2
    // would give -135.
    EXPECT_DOUBLE_EQ(quadrantArctan(-1, -1), std::atan(1.0) + pi);
    EXPECT_DOUBLE_EQ(quadrantArctan(-1, 1), -std::atan(1.0));
    for (double x : {-0.5, -0.1, 0.0, 0.3, 0.5}) EXPECT_NEAR(arcsine(x), std::asin(x), 1e-15) << x;
    // The conversion factor is the float 57.29578, not the exact 180 / pi.
    EXPECT_EQ(degreesPerRadian(), 57.29578f);
    EXPECT_EQ(halfTurnRadians(), 3.14159265f);
    EXPECT_EQ(degreesPerRadian(), static_cast<float>(45.0 / std::atan(1.0)));
    EXPECT_EQ(halfTurnRadians(), static_cast<float>(4.0 * std::atan(1.0)));
}

}  // namespace
}  // namespace quorvale
