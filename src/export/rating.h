#pragma once
// The one rating of the export: a score from 0 to 1 for every moment of the
// day, the day's rating taken from it, and the chart's words for it. The
// table, the CSV, the JSON and the HTML charts all use these functions; the
// rule and every one of its constants are written here and in rating.cpp
// only.
#include <array>
#include <string_view>
#include <vector>

#include "core/day_times.h"
#include "events/events.h"
#include "export/export_types.h"

namespace quorvale::exporting {

inline constexpr int ratingStepSeconds = 300;  // the curve is sampled every five minutes

// The rule in one sentence, for the man page and the head of the HTML page.
extern const std::string_view ratingRule;

// What the score of a moment depends on. Periods and sun events of the
// neighbouring days belong here too: a period that peaks at 00:30 reaches
// back into the evening before.
struct RatingInputs {
    std::vector<Period> periods;
    std::vector<events::UtSeconds> sunEvents;  // sunrises and sunsets
    double phaseStrength = 1;                  // as moonPhaseStrength gives it
};

// 1 within a day of new or full moon, falling to the quarters' strength.
// phaseAngleDeg: 0 at full moon, 180 at new moon.
double moonPhaseStrength(double phaseAngleDeg);

// The score at one instant, 0 .. 1.
double ratingAt(const RatingInputs& inputs, events::UtSeconds at);

// The score at start, start + 5 min, ... up to but not including end.
std::vector<float> ratingCurve(const RatingInputs& inputs, events::UtSeconds start,
                               events::UtSeconds end);

// What the curves of a place's days share from one day to the next: a
// period's bump at each whole minute from its peak (the periods' peaks are
// whole minutes, as the days' starts are, so every sample of every day
// reads one of these), a table for each half width met; and the sums of a
// day being sampled. Fresh (default) or last used for any inputs.
struct RatingScratch {
    struct BumpTable {
        double halfWidthSeconds = 0;
        std::vector<double> atMinute;  // the bump at 0, 60, 120 s ... from the peak
    };
    std::vector<BumpTable> bumps;
    // A sample's strongest period and sun bump, and whether a bump reached
    // it; all zero between days.
    std::vector<double> lunar;
    std::vector<double> sun;
    std::vector<unsigned char> touched;
    std::vector<std::pair<std::size_t, std::size_t>> spans;  // the samples each bump reached
};

// The same curve as ratingCurve, written into curve (its samples replaced),
// the tables kept in scratch for the next day.
void ratingCurveInto(const RatingInputs& inputs, events::UtSeconds start, events::UtSeconds end,
                     RatingScratch& scratch, std::vector<float>& curve);

// The decimals every format prints a day's score with.
inline constexpr int scoreDecimals = 2;

// The day's rating from its curve: its score as printed, rounded to
// scoreDecimals, and the label of that score, so that 0.746 is 0.75 and VG
// wherever it is read.
DayRating rateDay(const std::vector<float>& curve);

// The label of a score as printed (0.75 is VG, 0.7499 GD).
RatingLabel labelFor(double score);
// The lowest score that earns the label: the chart's bands use the same edges.
double labelThreshold(RatingLabel label);
std::string_view labelText(RatingLabel label);   // "EX", "VG", "GD", "FR"
std::string_view labelWords(RatingLabel label);  // "excellent", "very good", "good", "fair"

// The classic method's rating, read from the classic chart's own curve for
// the date (classic/rating_curve.h, as the times seam's chart gives it): the
// chart's lines EX, VG, GD and FR (y = 60, 90, 120, 150) read as the scores
// 0.90, 0.75, 0.60 and 0.45, so that a curve reaching a line earns its label.
extern const std::string_view classicRatingRule;
// The rule of the method's ratings, for the JSON and the page.
std::string_view ratingRuleOf(Method method);

// The score, 0 .. 1, of a chart curve's y (pixel rows, smaller is better).
double classicScoreOfChartY(float y);
// The day's curve from the chart's: the score every five minutes from the
// local midnight (the chart's column 27) up to but not including
// daySeconds; a day longer than 24 hours goes on into the same 24-hour wave.
std::vector<float> classicDayCurve(const ChartCurve& chart, double daySeconds);
// The day's rating from the chart: its score is the score of the curve's
// best point, rounded to scoreDecimals; the peak that score unrounded; the
// area the chart's over its 24 hours.
DayRating rateClassicChart(const ChartCurve& chart);

inline constexpr std::array<RatingLabel, 4> labelsHighFirst = {
    RatingLabel::excellent, RatingLabel::veryGood, RatingLabel::good, RatingLabel::fair};

}  // namespace quorvale::exporting
