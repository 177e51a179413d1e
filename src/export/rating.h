#pragma once
// The one rating of the export: a score from 0 to 1 for every moment of the
// day, the day's rating taken from it, and the chart's words for it. The
// table, the CSV, the JSON and the HTML charts all use these functions; the
// rule and every one of its constants are written here and in rating.cpp
// only.
#include <array>
#include <string_view>
#include <vector>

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

inline constexpr std::array<RatingLabel, 4> labelsHighFirst = {
    RatingLabel::excellent, RatingLabel::veryGood, RatingLabel::good, RatingLabel::fair};

}  // namespace quorvale::exporting
