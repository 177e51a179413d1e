/*
 * Turns UT seconds since 1970 into a split Julian date in UT or TT, or into the earth's rotation
 * angle. For TT, a Delta T from piecewise polynomials in the decimal year is added to the UT
 * seconds, and the sum goes through the same split as UT. The functions hold no state, and the
 * conversions check no span themselves.
 */
#include "events/time_scales.h"

#include <cmath>

namespace quorvale::events {

namespace {

constexpr double j2000Jd = 2451545.0;
constexpr double daysPerTropicalYear = 365.24217;
// 2000-01-01 12:00 UT in seconds since 1970.
constexpr double j2000Seconds = (j2000Jd - unixEpochJd) * secondsPerDay;

}  // namespace

bool insideSupportedSpan(UtSeconds at) {
    // Both ends count as inside, and NaN fails the comparisons, so it is outside.
    return at >= firstSupportedSecond && at <= endOfSupportedSpan;
}

double deltaTSeconds(UtSeconds at) {
    const double daysSinceJ2000 = (at - j2000Seconds) / secondsPerDay;
    // Day 14 after 2000-01-01 12:00 is the polynomials' year 2000.0.
    const double y = 2000.0 + (daysSinceJ2000 - 14.0) / daysPerTropicalYear;
    // The first two weeks of the supported span still land here: 1800-01-01 00:00 is 73048.5 days
    // before J2000, which gives y = 1799.96.
    if (y < 1800) {
        const double u = y - 1700;
        return 8.83 + 0.1603 * u - 0.0059285 * u * u + 0.00013336 * u * u * u -
               u * u * u * u / 1174000.0;
    }
    if (y < 1860) {
        const double u = y - 1800;
        const double u2 = u * u, u3 = u2 * u, u4 = u2 * u2;
        return 13.72 - 0.332447 * u + 0.0068612 * u2 + 0.0041116 * u3 - 0.00037436 * u4 +
               0.0000121272 * u4 * u - 0.0000001699 * u3 * u3 + 0.000000000875 * u3 * u4;
    }
    if (y < 1900) {
        const double u = y - 1860;
        const double u2 = u * u, u3 = u2 * u, u4 = u2 * u2;
        return 7.62 + 0.5737 * u - 0.251754 * u2 + 0.01680668 * u3 - 0.0004473624 * u4 +
               u4 * u / 233174.0;
    }
    if (y < 1920) {
        const double u = y - 1900;
        const double u2 = u * u;
        return -2.79 + 1.494119 * u - 0.0598939 * u2 + 0.0061966 * u2 * u - 0.000197 * u2 * u2;
    }
    if (y < 1941) {
        const double u = y - 1920;
        const double u2 = u * u;
        return 21.20 + 0.84493 * u - 0.076100 * u2 + 0.0020936 * u2 * u;
    }
    if (y < 1961) {
        const double u = y - 1950;
        const double u2 = u * u;
        return 29.07 + 0.407 * u - u2 / 233.0 + u2 * u / 2547.0;
    }
    if (y < 1986) {
        const double u = y - 1975;
        const double u2 = u * u;
        return 45.45 + 1.067 * u - u2 / 260.0 - u2 * u / 718.0;
    }
    if (y < 2005) {
        const double u = y - 2000;
        const double u2 = u * u, u3 = u2 * u;
        return 63.86 + 0.3345 * u - 0.060374 * u2 + 0.0017275 * u3 + 0.000651814 * u2 * u2 +
               0.00002373599 * u2 * u3;
    }
    if (y < 2050) {
        const double u = y - 2000;
        return 62.92 + 0.32217 * u + 0.005589 * u * u;
    }
    const double u = (y - 1820) / 100;
    // The linear term vanishes at 2150, so this piece meets the last parabola without a jump. For
    // y = 2100, u is 2.8 and the result 230.88 - 28.14 = 202.74 seconds.
    if (y < 2150) return -20 + 32 * u * u - 0.5628 * (2150 - y);
    return -20 + 32 * u * u;
}

SplitJd utJd(UtSeconds at) {
    // Whole days since 1970 in the base, so the fraction keeps microseconds.
    const double wholeDays = std::floor(at / secondsPerDay);
    // floor keeps the fraction from going negative before 1970: at = -1 gives -1 whole days and
    // 86399 / 86400.
    return {unixEpochJd + wholeDays, (at - wholeDays * secondsPerDay) / secondsPerDay};
}

SplitJd ttJd(UtSeconds at) { return utJd(at + deltaTSeconds(at)); }

double earthRotationAngleRad(UtSeconds at) {
    // ERA = 2 pi (0.7790572732640 + 1.00273781191135448 Tu), Tu the UT1 days
    // since J2000; the whole turns are dropped before they cost precision.
    const double tu = (at - j2000Seconds) / secondsPerDay;
    const double whole = std::floor(tu);
    const double f = tu - whole;
    double turns = std::fmod(0.7790572732640 + 0.00273781191135448 * whole, 1.0) + f +
                   0.00273781191135448 * f;
    // fmod keeps the sign of its argument, so before J2000 the sum can be negative; floor brings
    // it back to [0, 1). At 1970-01-01 00:00, whole is -10958 and f 0.5, and turns comes to about
    // 0.279.
    turns -= std::floor(turns);
    return 2 * M_PI * turns;
}

}  // namespace quorvale::events
