#include "events/ephemeris_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace quorvale::events {
namespace {

double arcSecondsBetween(const Vec3& p, const Vec3& q) {
    const double cx = p.y * q.z - p.z * q.y, cy = p.z * q.x - p.x * q.z, cz = p.x * q.y - p.y * q.x;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), p.x * q.x + p.y * q.y + p.z * q.z) *
           180 / M_PI * 3600;
}

// The interpolated positions stay within a fraction of an arc second of the
// series they stand for, at odd instants from 1899 to 2101, and the table
// going back over a window it had let go makes the same positions again.
TEST(EphemerisTable, StaysWithinAFractionOfAnArcSecondOfTheSeries) {
    EphemerisTable table;
    double worstMoon = 0, worstSun = 0;
    for (UtSeconds start : {-2240611200.0, 946684800.0, 4133980800.0}) {
        for (UtSeconds t = start; t < start + 2 * 365.25 * 86400; t += 11.31 * 3600) {
            const Matrix3 r = celestialToIntermediate(t);
            worstMoon = std::fmax(
                worstMoon, arcSecondsBetween(table.moon(t), rotate(r, moonGcrs(t).position)));
            worstSun = std::fmax(worstSun,
                                 arcSecondsBetween(table.sun(t), rotate(r, sunGcrs(t).position)));
            table.forgetBefore(t - 86400);
        }
    }
    EXPECT_LT(worstMoon, 0.3);
    EXPECT_LT(worstSun, 0.6);

    const UtSeconds t = 946684800.0 + 100.5 * 86400;
    EphemerisTable fresh;
    const Vec3 again = table.moon(t);  // long forgotten by the table above
    EXPECT_EQ(again.x, fresh.moon(t).x);
    EXPECT_EQ(table.sun(t).z, fresh.sun(t).z);
}

// Walking forward over a century and letting go behind, the table holds a
// window of nodes whose size does not grow with the span.
TEST(EphemerisTable, HoldsAWindowOnlyWhenLettingGo) {
    EphemerisTable table;
    size_t most = 0;
    for (UtSeconds t = 0; t < 100 * 365.25 * 86400; t += 5 * 3600) {
        table.moon(t);
        table.sun(t);
        table.forgetBefore(t - 86400);
        most = std::max(most, table.nodesHeld());
    }
    // Some 20: a few days of the moon's and the matrices' nodes, the sun's
    // three, and the two moon nodes (with their matrices) that the sun's
    // nodes ahead sit on, made alone rather than by filling the moon's
    // window 48 days ahead.
    EXPECT_LE(most, 24u);
}

// A span made once gives, bit for bit, what a table of its own gives, at
// its very ends too; a table given the span makes its own positions only
// outside it. The rates are the slopes of the positions.
TEST(EphemerisSpan, SameBitsAsATableOfItsOwnAndRatesThatAreTheSlope) {
    const UtSeconds from = 1798761600.0, to = from + 400 * 86400.0;  // 2027-01-01
    const EphemerisSpan span(from, to);
    EXPECT_LE(span.from(), from);
    EXPECT_GE(span.to(), to);
    EphemerisTable own, reading(&span);
    for (UtSeconds t : {span.from(), from, from + 0.37 * 86400, to - 1e-3, span.to() - 1e-3,
                        span.to() + 10 * 86400, span.from() - 3 * 86400}) {
        EphemerisTable fresh;
        const Vec3 m = fresh.moon(t), s = fresh.sun(t);
        if (span.covers(t)) {
            EXPECT_EQ(span.moon(t).x, m.x);
            EXPECT_EQ(span.sun(t).z, s.z);
        }
        EXPECT_EQ(reading.moon(t).y, m.y);
        EXPECT_EQ(reading.sun(t).x, s.x);
    }
    double worstMoon = 0, worstSun = 0;
    for (UtSeconds t = from; t < to; t += 7.77 * 3600) {
        const Vec3 m = own.moon(t), s = own.sun(t);
        EXPECT_EQ(span.moon(t).z, m.z);
        EXPECT_EQ(span.sun(t).y, s.y);
        const Motion mm = span.moonMotion(t), sm = reading.sunMotion(t);
        EXPECT_EQ(mm.position.x, m.x);
        EXPECT_EQ(sm.position.x, s.x);
        constexpr double h = 30;
        const Vec3 m0 = span.moon(t - h), m1 = span.moon(t + h);
        const Vec3 s0 = span.sun(t - h), s1 = span.sun(t + h);
        const Vec3 slopeMoon{(m1.x - m0.x) / (2 * h), (m1.y - m0.y) / (2 * h),
                             (m1.z - m0.z) / (2 * h)};
        const Vec3 slopeSun{(s1.x - s0.x) / (2 * h), (s1.y - s0.y) / (2 * h),
                            (s1.z - s0.z) / (2 * h)};
        const auto relative = [](const Vec3& a, const Vec3& b) {
            return length({a.x - b.x, a.y - b.y, a.z - b.z}) / length(b);
        };
        worstMoon = std::fmax(worstMoon, relative(mm.velocity, slopeMoon));
        worstSun = std::fmax(worstSun, relative(sm.velocity, slopeSun));
        own.forgetBefore(t - 86400);
    }
    EXPECT_LT(worstMoon, 1e-6);
    EXPECT_LT(worstSun, 1e-6);
}

}  // namespace
}  // namespace quorvale::events
