#include "export/rating.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quorvale::exporting {
namespace {

constexpr double hour = 3600;
constexpr double t0 = 1'800'000'000;  // a day's start, any will do

// Half the width in seconds is widthMinutes * 60 / 2, hence the 30: a width of 120 puts the edges
// 3600 s from the peak.
Period period(PeriodKind kind, double peak, double widthMinutes) {
    Period p;
    p.kind = kind;
    p.peak = peak;
    p.start = peak - widthMinutes * 30;
    p.end = peak + widthMinutes * 30;
    return p;
}

TEST(Rating, MajorPeriodIsFullAtItsPeakAndNothingPastItsEdges) {
    RatingInputs inputs;
    inputs.periods = {period(PeriodKind::major, t0 + 10 * hour, 120)};
    // No phase strength was set, so this also shows that the default leaves the curve unscaled.
    EXPECT_EQ(ratingAt(inputs, t0 + 10 * hour), 1.0);
    EXPECT_GT(ratingAt(inputs, t0 + 10 * hour - 30 * 60), 0.4);
    EXPECT_LT(ratingAt(inputs, t0 + 10 * hour - 30 * 60), 0.6);
    for (double off : {-hour, hour, -hour - 1, hour + 300, -5 * hour}) {
        EXPECT_EQ(ratingAt(inputs, t0 + 10 * hour + off), 0.0) << off;
    }
    // Falling all the way out to the edges on both sides.
    for (double off = 0; off < hour; off += 300) {
        EXPECT_GT(ratingAt(inputs, t0 + 10 * hour + off),
                  ratingAt(inputs, t0 + 10 * hour + off + 300));
        EXPECT_DOUBLE_EQ(ratingAt(inputs, t0 + 10 * hour + off),
                         ratingAt(inputs, t0 + 10 * hour - off));
    }
}

TEST(Rating, MinorIsLowerThanMajorAndTheSunRaisesWithoutPassingOne) {
    RatingInputs inputs;
    inputs.periods = {period(PeriodKind::major, t0 + 6 * hour, 120),
                      period(PeriodKind::minor, t0 + 12 * hour, 60)};
    inputs.sunEvents = {t0 + 6 * hour, t0 + 18 * hour};
    const double minorPeak = ratingAt(inputs, t0 + 12 * hour);
    EXPECT_GT(minorPeak, 0.2);
    EXPECT_LT(minorPeak, 0.8);
    EXPECT_EQ(ratingAt(inputs, t0 + 12 * hour + 30 * 60), 0.0);  // a minor's edge is half an hour
    // A major at sunrise stays at 1; the sun alone lifts the curve a little.
    EXPECT_EQ(ratingAt(inputs, t0 + 6 * hour), 1.0);
    // No period is near 18:00, so this is the sun's own share. It reaches an hour to each side, as
    // the two checks at 19:00 and just before show.
    const double sunAlone = ratingAt(inputs, t0 + 18 * hour);
    EXPECT_GT(sunAlone, 0.0);
    EXPECT_LT(sunAlone, minorPeak);
    EXPECT_EQ(ratingAt(inputs, t0 + 19 * hour), 0.0);
    EXPECT_GT(ratingAt(inputs, t0 + 19 * hour - 300), 0.0);
    // The sun near a major lifts its flank.
    RatingInputs noSun = inputs;
    noSun.sunEvents.clear();
    // Compared 40 minutes off the peak, because at the peak the score is already 1 and the sun
    // could not show.
    EXPECT_GT(ratingAt(inputs, t0 + 6 * hour + 40 * 60), ratingAt(noSun, t0 + 6 * hour + 40 * 60));
    for (int i = 0; i < 288; ++i) {
        const double score = ratingAt(inputs, t0 + i * 300.0);
        EXPECT_GE(score, 0.0);
        EXPECT_LE(score, 1.0);
    }
}

TEST(Rating, PhaseStrengthIsFullNearNewAndFullMoonAndLeastAtTheQuarters) {
    struct Case {
        double phaseAngleDeg;
        double strength;
    };
    // 12.19 degrees of phase angle are one day of the moon's mean pace.
    for (const Case& c :
         {Case{0, 1.0}, Case{180, 1.0}, Case{12.0, 1.0}, Case{168.0, 1.0}, Case{90, 0.4}}) {
        EXPECT_NEAR(moonPhaseStrength(c.phaseAngleDeg), c.strength, 1e-9) << c.phaseAngleDeg;
    }
    double last = 1.0;
    // Full strength has to end before 13 degrees, since the first step must already be below 1.
    // The strength then falls at every degree to the quarter and is the same on the mirrored side.
    for (double angle = 13; angle <= 90; angle += 1) {
        const double strength = moonPhaseStrength(angle);
        EXPECT_LT(strength, last) << angle;
        EXPECT_NEAR(strength, moonPhaseStrength(180 - angle), 1e-12);
        last = strength;
    }
    // The whole curve is scaled by it.
    RatingInputs inputs;
    inputs.periods = {period(PeriodKind::major, t0 + 10 * hour, 120)};
    inputs.phaseStrength = moonPhaseStrength(90);
    EXPECT_DOUBLE_EQ(ratingAt(inputs, t0 + 10 * hour), 0.4);
}

TEST(Rating, CurveSamplesEveryFiveMinutesAndPeaksAtTheMajors) {
    RatingInputs inputs;
    inputs.periods = {period(PeriodKind::major, t0 + 5 * hour, 120),
                      period(PeriodKind::major, t0 + 17 * hour + 25 * 60, 120),
                      period(PeriodKind::minor, t0 + 11 * hour, 60)};
    // Local days last 23 or 25 hours when the clocks change. The end itself is not sampled: 24
    // hours give 288 values, not 289.
    for (double hours : {23.0, 24.0, 25.0}) {
        EXPECT_EQ(ratingCurve(inputs, t0, t0 + hours * hour).size(), std::size_t(hours * 12));
    }
    inputs.sunEvents = {t0 + 6 * hour + 7, t0 + 18 * hour};
    inputs.phaseStrength = 0.8;
    // The curve is the function itself at every sample, bumps cut off at
    // the day's ends included.
    const std::vector<float> cut = ratingCurve(inputs, t0 + 5 * hour + 17, t0 + 17 * hour);
    for (std::size_t i = 0; i < cut.size(); ++i) {
        EXPECT_EQ(cut[i], float(ratingAt(inputs, t0 + 5 * hour + 17 + 300.0 * double(i)))) << i;
    }
    inputs.sunEvents.clear();
    inputs.phaseStrength = 1;
    const std::vector<float> curve = ratingCurve(inputs, t0, t0 + 24 * hour);
    EXPECT_EQ(curve[5 * 12], 1.0f);
    // Twelve samples an hour put 17:25 at 17 * 12 + 5 = 209.
    EXPECT_EQ(curve[17 * 12 + 5], 1.0f);
    // From 08:00 up to 14:00 only the minor is active, as the majors end at 06:00 and start again
    // at 16:25, so the highest sample must be its peak at 11:00.
    EXPECT_EQ(*std::max_element(curve.begin() + 8 * 12, curve.begin() + 14 * 12), curve[11 * 12]);
    EXPECT_EQ(curve[3 * 12], 0.0f);
}

TEST(Rating, ScratchKeptAcrossDaysOfOtherWidthsGivesEachDayItsOwnCurve) {
    // One scratch for days whose periods have other widths (odd ones put
    // the peak off the half width's minute), starts on and off the minute,
    // and a 25-hour day: every sample is the function itself.
    RatingScratch scratch;
    std::vector<float> curve;
    struct Day {
        double start, hours, major, minor;
    };
    for (const Day& day :
         {Day{t0, 24, 120, 60}, Day{t0 + 24 * hour, 25, 45, 31},
          Day{t0 + 49 * hour + 17, 24, 120, 60}, Day{t0 + 73 * hour, 23, 200, 1}}) {
        RatingInputs inputs;
        inputs.periods = {period(PeriodKind::major, day.start + 4 * hour + 60, day.major),
                          period(PeriodKind::minor, day.start + 10 * hour - 120, day.minor),
                          period(PeriodKind::major, day.start + 16 * hour, day.major),
                          period(PeriodKind::minor, day.start - 10 * 60, 60)};
        inputs.sunEvents = {day.start + 6 * hour + 7.5};
        ratingCurveInto(inputs, day.start, day.start + day.hours * hour, scratch, curve);
        ASSERT_EQ(curve.size(), std::size_t(day.hours * 12));
        for (std::size_t i = 0; i < curve.size(); ++i) {
            EXPECT_EQ(curve[i], float(ratingAt(inputs, day.start + 300.0 * double(i))))
                << day.start << " " << i;
        }
    }
}

TEST(Rating, DayRatingAndLabels) {
    struct Case {
        double score;
        RatingLabel label;
        const char* text;
    };
    for (const Case& c :
         {Case{1.0, RatingLabel::excellent, "EX"}, Case{0.90, RatingLabel::excellent, "EX"},
          Case{0.8999, RatingLabel::veryGood, "VG"}, Case{0.75, RatingLabel::veryGood, "VG"},
          Case{0.7499, RatingLabel::good, "GD"}, Case{0.60, RatingLabel::good, "GD"},
          Case{0.5999, RatingLabel::fair, "FR"}, Case{0.0, RatingLabel::fair, "FR"}}) {
        EXPECT_EQ(labelFor(c.score), c.label) << c.score;
        EXPECT_EQ(labelText(c.label), c.text);
        if (c.label != RatingLabel::fair) {
            EXPECT_LE(labelThreshold(c.label), c.score);
        }
    }
    EXPECT_EQ(rateDay({}).label, RatingLabel::fair);
    // Half of a peak of 1 and half of 1.476 hours over 3 is 0.746: printed
    // 0.75, and so VG.
    std::vector<float> curve(17, 1.0f);
    curve.push_back(0.712f);
    const DayRating edge = rateDay(curve);
    EXPECT_EQ(edge.score, 0.75);
    EXPECT_EQ(edge.label, RatingLabel::veryGood);
    curve.back() = 0.6f;  // 0.744: 0.74 and GD
    EXPECT_EQ(rateDay(curve).score, 0.74);
    EXPECT_EQ(rateDay(curve).label, RatingLabel::good);

    // A full day's periods near full moon rate EX; the same three days on
    // VG, near a quarter FR, and a day with only the sun FR.
    RatingInputs inputs;
    inputs.periods = {period(PeriodKind::major, t0 + 3 * hour, 120),
                      period(PeriodKind::major, t0 + 15 * hour + 25 * 60, 120),
                      period(PeriodKind::minor, t0 + 9 * hour, 60),
                      period(PeriodKind::minor, t0 + 21 * hour, 60)};
    inputs.sunEvents = {t0 + 6 * hour, t0 + 18 * hour};
    const DayRating full = rateDay(ratingCurve(inputs, t0, t0 + 24 * hour));
    EXPECT_EQ(full.peak, 1.0);
    EXPECT_NEAR(full.areaHours, 3.0, 0.3);
    EXPECT_EQ(full.label, RatingLabel::excellent);
    inputs.phaseStrength = moonPhaseStrength(90);
    const DayRating quarter = rateDay(ratingCurve(inputs, t0, t0 + 24 * hour));
    EXPECT_NEAR(quarter.peak, 0.4, 1e-6);
    EXPECT_LT(quarter.score, full.score);
    EXPECT_EQ(quarter.label, RatingLabel::fair);
    inputs.phaseStrength = moonPhaseStrength(36);  // three days from full moon
    EXPECT_EQ(rateDay(ratingCurve(inputs, t0, t0 + 24 * hour)).label, RatingLabel::veryGood);
    inputs.periods.clear();
    EXPECT_EQ(rateDay(ratingCurve(inputs, t0, t0 + 24 * hour)).label, RatingLabel::fair);
}

}  // namespace
}  // namespace quorvale::exporting
