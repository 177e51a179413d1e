#include "classic/sun_position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "classic/reference_ephemeris.h"

namespace quorvale {
namespace {

constexpr double julianDateOfEpoch = 2444238.5;  // 1980 January 0.0

// Every day from 1980 to 2079 at 4:20 UT, when a date ends on Eastern
// daylight time: the longitude stays within 0.1 degree of the reference's,
// and both angles lie in (0, 360].
TEST(SunPosition, LongitudeWithinATenthOfADegree1980To2079) {
    double worst = 0;
    for (int day = 1; day <= 36525; ++day) {
        const float t = static_cast<float>(day) + 0.1806f;
        const SunPosition sun = computeSunPosition(t);
        const double error = std::remainder(
            sun.eclipticLongitude - reference::sunLongitude(julianDateOfEpoch + t), 360.0);
        worst = std::max(worst, std::fabs(error));
        ASSERT_GT(sun.eclipticLongitude, 0.0f);
        ASSERT_LE(sun.eclipticLongitude, 360.0f);
        ASSERT_GT(sun.meanAnomaly, 0.0f);
        ASSERT_LE(sun.meanAnomaly, 360.0f);
    }
    EXPECT_LT(worst, 0.1);
    std::printf("largest sun longitude error 1980-2079: %.3f degree\n", worst);
}

// Published instants, independent of the reference.
TEST(SunPosition, EquinoxAndPerihelion) {
    // The March equinox of 2000 came on March 20 at 7:35 UT.
    const float equinox = static_cast<float>(2451623.816 - julianDateOfEpoch);
    EXPECT_NEAR(std::remainder(computeSunPosition(equinox).eclipticLongitude, 360.0), 0.0, 0.1);
    // Perihelion, where the mean anomaly is 0, was on 3 January 1980.
    EXPECT_NEAR(std::remainder(computeSunPosition(3.0f).meanAnomaly, 360.0), 0.0, 1.0);
}

}  // namespace
}  // namespace quorvale
