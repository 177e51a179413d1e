// The forecast curve as numbers, apart from its drawing.
#include "classic/rating_curve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace quorvale {
namespace {

struct CurvePoint {
    float ratingFactor;
    int curveShift;
    int x;
    float y;
};

TEST(ForecastCurve, KnownPointsOfTheDay) {
    const CurvePoint points[] = {
        // The moon overhead at noon, declination on the latitude.
        {1, 0, 27, 80},
        {1, 0, 171, 80},
        {1, 0, 315, 80},
        {1, 0, 99, 115},
        {1, 0, 243, 155},
        {1, 0, 207, 180},
        {1, 0, 279, 180},
        // Overhead at 18:00 with the declination 20 degrees off.
        {0.95f, -72, 99, 45},
        {0.95f, -72, 243, 83},
        // Overhead at 6:00.
        {1, 72, 99, 60},
        {1, 72, 243, 60},
        {1, 72, 27, 175},
    };
    for (const CurvePoint& p : points) {
        const float y = curveY(p.x, p.ratingFactor, p.curveShift);
        EXPECT_NEAR(y, p.y, 1e-4) << "ratingFactor " << p.ratingFactor << " shift " << p.curveShift
                                  << " x " << p.x;
        EXPECT_EQ(curvePixelRow(y), static_cast<int>(p.y)) << "x " << p.x;
    }
}

// The columns at which the day's curve is best (smallest y) or worst, and the
// pixel row there.
struct Extremes {
    std::set<int> bestColumns, worstColumns;
    float best, worst;
};

Extremes extremesOf(float ratingFactor, int curveShift) {
    std::vector<float> ys;
    for (int x = 27; x <= 315; ++x) ys.push_back(curveY(x, ratingFactor, curveShift));
    Extremes e{
        {}, {}, *std::min_element(ys.begin(), ys.end()), *std::max_element(ys.begin(), ys.end())};
    // Ties that differ only in the float's last bits count as ties.
    for (int x = 27; x <= 315; ++x) {
        if (ys[x - 27] - e.best < 1e-4) e.bestColumns.insert(x);
        if (e.worst - ys[x - 27] < 1e-4) e.worstColumns.insert(x);
    }
    return e;
}

TEST(ForecastCurve, BestAndWorstOfTheDay) {
    const Extremes noon = extremesOf(1, 0);
    EXPECT_EQ(noon.bestColumns, (std::set<int>{32, 166}));
    EXPECT_EQ(curvePixelRow(noon.best), 78);
    EXPECT_EQ(noon.worstColumns, (std::set<int>{207, 279}));
    EXPECT_NEAR(noon.worst, 180, 1e-4);

    const Extremes evening = extremesOf(0.95f, -72);
    EXPECT_EQ(evening.bestColumns, (std::set<int>{99}));
    EXPECT_NEAR(evening.best, 45, 1e-4);
}

TEST(ForecastCurve, StaysWithinItsBoundsForEveryShift) {
    // 140 - 100 x ratingFactor with all three terms at their best, 140 + 60 x
    // ratingFactor at their worst; a wrong wrap of P would leave this band.
    for (float ratingFactor : {1.0f, 0.825f}) {
        for (int shift = -144; shift <= 144; ++shift) {
            for (int x = 27; x <= 315; ++x) {
                const float y = curveY(x, ratingFactor, shift);
                ASSERT_GE(y, 140 - 100 * ratingFactor - 1e-3) << shift << " " << x;
                ASSERT_LE(y, 140 + 60 * ratingFactor + 1e-3) << shift << " " << x;
            }
        }
    }
}

TEST(ForecastCurve, OverheadTimeGivesMoonColumnAndShift) {
    struct Case {
        float hour, minutes;
        float moonColumn;
        int curveShift;
    };
    const Case cases[] = {
        {12, 0, 171, 0},        {0, 0, 27, 144},
        {23, 59, 314.8f, -144},  // floor of -143.8
        {6, 0, 99, 72},         {18, 0, 243, -72},
        {12, 0.5f, 171.1f, -1},  // floor, not truncation, of -0.1
        {11, 57.5f, 170.5f, 0},
    };
    for (const Case& c : cases) {
        const MoonOverhead overhead{c.hour, c.minutes, 0};
        EXPECT_FLOAT_EQ(moonColumnOf(overhead), c.moonColumn) << c.hour << ":" << c.minutes;
        EXPECT_EQ(curveShiftOf(overhead), c.curveShift) << c.hour << ":" << c.minutes;
    }
}

TEST(ForecastCurve, RatingFactorFromLatitudeAndDeclination) {
    EXPECT_EQ(ratingFactorOf(25, 25), 1.0f);
    EXPECT_EQ(ratingFactorOf(45, -25), 0.825f);
    EXPECT_EQ(ratingFactorOf(-25, 45), 0.825f);
    const CurveAmplitudes amp = curveAmplitudes(0.825f);
    EXPECT_FLOAT_EQ(amp.majorAmp, 82.5f);
    EXPECT_FLOAT_EQ(amp.minorAmp, 20.625f);
    EXPECT_FLOAT_EQ(amp.sunAmp, 16.5f);
    EXPECT_FLOAT_EQ(amp.phaseAmp, 16.5f);
}

TEST(ForecastCurve, PhaseOffsetAtTheEdgesOfItsBands) {
    const std::pair<int, int> cases[] = {
        {-144, 270}, {-109, 270}, {-108, 90}, {-36, 90},  {-35, 0},   {0, 0},
        {36, 0},     {37, 180},   {108, 180}, {109, 270}, {144, 270},
    };
    for (auto [shift, offset] : cases) EXPECT_EQ(phaseOffsetOf(shift), offset) << shift;
}

}  // namespace
}  // namespace quorvale
