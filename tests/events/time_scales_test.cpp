#include "events/time_scales.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvale::events {
namespace {

UtSeconds atYear(double year) {
    // Mid-January of the year, where the polynomials' year is a whole one.
    return ((year - 2000) * 365.24217 + 14 + 0.5) * 86400.0 + 946684800.0;
}

TEST(TimeScales, DeltaTFollowsThePolynomialsAndStaysContinuous) {
    // The published values at the pieces' own epochs.
    EXPECT_NEAR(deltaTSeconds(atYear(1800)), 13.72, 0.01);
    EXPECT_NEAR(deltaTSeconds(atYear(1900)), -2.79, 0.01);
    EXPECT_NEAR(deltaTSeconds(atYear(1950)), 29.07, 0.01);
    EXPECT_NEAR(deltaTSeconds(atYear(2000)), 63.86, 0.01);
    EXPECT_NEAR(deltaTSeconds(atYear(2020)), 62.92 + 0.32217 * 20 + 0.005589 * 400, 0.01);
    // The pieces meet within a second: no jump makes an event leap.
    for (double y : {1860.0, 1920.0, 1941.0, 1961.0, 1986.0, 2005.0, 2050.0, 2150.0}) {
        const double before = deltaTSeconds(atYear(y) - 1), after = deltaTSeconds(atYear(y) + 1);
        EXPECT_NEAR(before, after, 1.0) << y;
    }
}

TEST(TimeScales, EarthRotationAngleMatchesItsDefinition) {
    // 2000-01-01 12:00 UT1: 0.7790572732640 turns.
    EXPECT_NEAR(earthRotationAngleRad(946728000.0), 2 * M_PI * 0.7790572732640, 1e-12);
    // One sidereal day later the same angle; a solar day later 0.98561 degrees on.
    const UtSeconds t = 1.5e9;
    const double a = earthRotationAngleRad(t);
    EXPECT_NEAR(std::remainder(earthRotationAngleRad(t + 86164.0905) - a, 2 * M_PI), 0, 1e-6);
    EXPECT_NEAR(std::remainder(earthRotationAngleRad(t + 86400) - a, 2 * M_PI) * 180 / M_PI,
                0.98561228809, 1e-8);
}

}  // namespace
}  // namespace quorvale::events
