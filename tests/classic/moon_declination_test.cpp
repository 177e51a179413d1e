#include "classic/moon_declination.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "classic/angles.h"
#include "classic/reference_ephemeris.h"
#include "classic/sun_position.h"

namespace quorvale {
namespace {

constexpr double julianDateOfEpoch = 2444238.5;  // 1980 January 0.0

TEST(MoonDeclination, InstantIsTheEndOfTheLocalDate) {
    // 4 July 1993: offset -4.3333 hours with daylight time, -5.3333 without.
    EXPECT_NEAR(moonInstant(4934, -80, daylightFlagOf("Y")), 4935.1807, 0.0005);
    EXPECT_NEAR(moonInstant(4934, -80, daylightFlagOf("N")), 4935.2222, 0.0005);
    // Only "N" means no daylight time.
    for (const char* flag : {"", "y", "n", "X"})
        EXPECT_EQ(moonInstant(4934, -80, daylightFlagOf(flag)),
                  moonInstant(4934, -80, daylightFlagOf("Y")))
            << flag;
}

TEST(MoonDeclination, WorkedExampleWithTheSunSupplied) {
    const MoonWorking m =
        computeMoonPosition(moonInstant(4934, -80, daylightFlagOf("Y")), 100, 150);
    struct Quantity {
        const char* name;
        float value;
        double expected;
    };
    const Quantity quantities[] = {
        {"l", m.meanLongitude, 292.89},          {"Mm", m.meanAnomaly, 113.71},
        {"N", m.nodeLongitude, 250.61},          {"Ev", m.evection, -1.273},
        {"Ae", m.annualEquation, 0.093},         {"A3", m.thirdCorrection, 0.185},
        {"Mm'", m.correctedAnomaly, 112.16},     {"l'", m.correctedLongitude, 297.20},
        {"l''", m.trueLongitude, 297.57},        {"N'", m.correctedNode, 250.53},
        {"lambda", m.eclipticLongitude, 297.45}, {"beta", m.eclipticLatitude, 3.763},
        {"delta", m.declination, -16.98},
    };
    for (const Quantity& q : quantities) EXPECT_NEAR(q.value, q.expected, 0.01) << q.name;
    EXPECT_EQ(roundToQuarter(m.declination), -17.0f);
}

// Dates whose declination lies near a quarter-degree boundary, where keeping
// the working quantities in double instead of float rounds the other way
// (the double results are in the comments).
TEST(MoonDeclination, QuarterDegreesFollowTheFloatStores) {
    struct Case {
        float daysSince1980, longitude, declination;
    };
    const Case cases[] = {
        {910, -80, -2.25f},      // double: -2.50
        {3439, -97.5f, 17.75f},  // double: 17.50
        {3883, -80, 17.75f},     // double: 18.00
        {4420, -97.5f, 2.75f},   // double: 3.00
    };
    for (const Case& c : cases)
        EXPECT_EQ(computeMoonDeclination(c.daysSince1980, c.longitude, DaylightFlag::yes),
                  c.declination)
            << c.daysSince1980;
}

// Every tenth day from 1980 to 2079 at four longitudes, and some days before
// 1980: the declination before rounding stays within 0.3 degree of the
// reference ephemeris, and the rounded one is a quarter degree within 29
// degrees of zero.
TEST(MoonDeclination, AgreesWithTheReferenceEphemeris) {
    double worst = 0;
    for (int day = -400; day <= 36525; day += 10) {
        for (float longitude : {-67.0f, -80.0f, -97.5f, -124.7f}) {
            const float t = moonInstant(static_cast<float>(day), longitude, daylightFlagOf("Y"));
            const SunPosition sun = computeSunPosition(t);
            const MoonWorking moon = computeMoonPosition(t, sun.eclipticLongitude, sun.meanAnomaly);
            const double error =
                std::fabs(moon.declination - reference::moonDeclination(julianDateOfEpoch + t));
            worst = std::max(worst, error);
            const float rounded =
                computeMoonDeclination(static_cast<float>(day), longitude, DaylightFlag::yes);
            ASSERT_EQ(std::fmod(rounded * 4.0, 1.0), 0.0) << day;
            ASSERT_LE(std::fabs(rounded), 29.0f) << day;
        }
    }
    EXPECT_LT(worst, 0.3);
    std::printf("largest declination error 1979-2079: %.3f degree\n", worst);
}

// Meeus' example 47.a, 1992 April 12 at 0h: it checks the reference itself.
TEST(MoonDeclination, ReferenceEphemerisMatchesItsPublishedExample) {
    const reference::Ecliptic moon = reference::moonPosition(2448724.5);
    EXPECT_NEAR(moon.longitude, 133.162655, 1e-6);
    EXPECT_NEAR(moon.latitude, -3.229126, 1e-6);
    // 13.768368 there is apparent, with nutation; the mean value is 0.001 off.
    EXPECT_NEAR(reference::moonDeclination(2448724.5), 13.768368, 0.002);
}

}  // namespace
}  // namespace quorvale
