#include "export/rating.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "classic/rating_curve.h"
#include "events/phases.h"

namespace quorvale::exporting {

namespace {

// Heights of the bumps. A major period reaches the full score at its peak.
constexpr double majorHeight = 1.0;
constexpr double minorHeight = 0.5;
constexpr double sunHeight = 0.25;
constexpr double sunHalfWidthSeconds = 3600;  // the sun's bump spans an hour either side

// The moon's phase: full strength within a day of new or full moon, then a
// straight fall to the strength at the quarters, a quarter of a synodic
// month away. With the thresholds below, about a quarter of the days of a
// year at mid latitudes rate EX and a quarter FR.
constexpr double fullStrengthDays = 1.0;
constexpr double quarterStrength = 0.4;

// The day: half its peak and half its area, where three hours of full score
// (two majors, two minors and the sun at their widths of 120 and 60 minutes
// on a day of full moon) count as a full area.
constexpr double peakWeight = 0.5;
constexpr double fullAreaHours = 3.0;

constexpr double excellentFrom = 0.90;
constexpr double veryGoodFrom = 0.75;
constexpr double goodFrom = 0.60;

// 1 at the centre, falling as cos^2 to 0 at the edges and nothing past them.
double bump(double offsetSeconds, double halfWidthSeconds) {
    if (halfWidthSeconds <= 0) return 0;
    const double x = std::abs(offsetSeconds) / halfWidthSeconds;
    if (x >= 1) return 0;
    const double c = std::cos(x * std::numbers::pi / 2);
    return c * c;
}

}  // namespace

// Said once more in words: the sentence keeps the constants above.
const std::string_view ratingRule =
    "Every moment of the day gets a score from 0 to 1: a cosine-squared bump of height 1 across "
    "each major period (moon overhead or underfoot), of height 0.5 across each minor period "
    "(moonrise or moonset), the strongest of them counting, joined by a bump of height 0.25 "
    "within an hour of sunrise and sunset (the two combine as a + b - ab, so the score never "
    "passes 1), all scaled by the moon's phase: 1 within a day of new or full moon, falling "
    "in a straight line to 0.4 at the quarters. The day's rating is half the curve's peak plus "
    "half its "
    "area, three hours of full score counting as the whole; EX from 0.90, VG from 0.75, GD "
    "from 0.60, else FR.";

// The chart's rating axis: the EX line at y = 60 and 30 rows a label, 0.15
// of score a label, so that 0.90, 0.75 and 0.60 (the labels' thresholds
// above) fall on the EX, VG and GD lines. The curve's best possible point,
// y = 40, scores 1.
constexpr double chartExcellentY = 60;
constexpr double chartRowsPerLabel = 30;
constexpr double chartScorePerLabel = excellentFrom - veryGoodFrom;
// The chart's hour axis, a column every five minutes: one column a sample.
constexpr int chartFirstColumn = curveFirstColumn;  // 0:00
constexpr int chartLastColumn = curveLastColumn;    // 24:00
constexpr int chartDayColumns = chartLastColumn - chartFirstColumn;
static_assert(chartDayColumns * ratingStepSeconds == 86400);

const std::string_view classicRatingRule =
    "The classic method reads the rating from its chart: every moment of the day gets the score "
    "of the chart's curve there, its lines EX, VG, GD and FR counting 0.90, 0.75, 0.60 and 0.45 "
    "(so (240 - y) / 200 of the curve's y, from 0 to 1); the curve adds the moon's two major "
    "peaks (overhead and underfoot) and two minor ones between them, the sun's term (best at "
    "6:00 and 18:00) and the phase term, scaled by how near the moon's declination is to the "
    "latitude. The day's rating is the score of the curve's best point; EX from 0.90, VG from "
    "0.75, GD from 0.60, else FR.";

std::string_view ratingRuleOf(Method method) {
    return method == Method::classic ? classicRatingRule : ratingRule;
}

double classicScoreOfChartY(float y) {
    const double score =
        excellentFrom - (double(y) - chartExcellentY) / chartRowsPerLabel * chartScorePerLabel;
    return std::clamp(score, 0.0, 1.0);
}

std::vector<float> classicDayCurve(const ChartCurve& chart, double daySeconds) {
    std::vector<float> curve;
    for (std::size_t i = 0; double(i) * ratingStepSeconds < daySeconds; ++i) {
        const std::size_t column = chartFirstColumn + i % chartDayColumns;
        curve.push_back(static_cast<float>(classicScoreOfChartY(chart[column])));
    }
    return curve;
}

DayRating rateClassicChart(const ChartCurve& chart) {
    DayRating rating;
    double sum = 0;
    for (int x = chartFirstColumn; x <= chartLastColumn; ++x) {
        const double score = classicScoreOfChartY(chart[static_cast<std::size_t>(x)]);
        rating.peak = std::max(rating.peak, score);
        // 24:00 is 0:00 again: the day's area counts it once.
        if (x < chartLastColumn) sum += score;
    }
    rating.areaHours = sum * ratingStepSeconds / 3600.0;
    const double scale = std::pow(10.0, scoreDecimals);
    rating.score = std::round(rating.peak * scale) / scale;
    rating.label = labelFor(rating.score);
    return rating;
}

double moonPhaseStrength(double phaseAngleDeg) {
    const double angle = std::clamp(phaseAngleDeg, 0.0, 180.0);
    // Degrees from the nearer of full (0) and new (180) moon, turned into
    // days at the moon's mean pace of 360 degrees a synodic month.
    const double offSyzygyDeg = std::min(angle, 180 - angle);
    const double days = offSyzygyDeg * events::synodicMonthDays / 360;
    if (days <= fullStrengthDays) return 1;
    const double quarterDays = events::synodicMonthDays / 4;
    const double x = std::min(1.0, (days - fullStrengthDays) / (quarterDays - fullStrengthDays));
    return 1 - (1 - quarterStrength) * x;
}

double ratingAt(const RatingInputs& inputs, events::UtSeconds at) {
    double lunar = 0;
    for (const Period& period : inputs.periods) {
        const double height = period.kind == PeriodKind::major ? majorHeight : minorHeight;
        const double halfWidth = (period.end - period.start) / 2;
        lunar = std::max(lunar, height * bump(at - period.peak, halfWidth));
    }
    double sun = 0;
    for (events::UtSeconds sunEvent : inputs.sunEvents) {
        sun = std::max(sun, sunHeight * bump(at - sunEvent, sunHalfWidthSeconds));
    }
    const double score = inputs.phaseStrength * (lunar + sun - lunar * sun);
    return std::clamp(score, 0.0, 1.0);
}

namespace {

// The bump of a period at offsetSeconds from its peak: from the table of its
// half width where the offset is a whole minute, else as bump gives it (the
// table holds bump's own values, so both read the same).
const std::vector<double>& bumpTable(RatingScratch& scratch, double halfWidth) {
    for (const RatingScratch::BumpTable& table : scratch.bumps) {
        if (table.halfWidthSeconds == halfWidth) return table.atMinute;
    }
    RatingScratch::BumpTable& table = scratch.bumps.emplace_back();
    table.halfWidthSeconds = halfWidth;
    // The minutes within the half width, and the one at its edge or past it.
    const double minutes = halfWidth > 0 ? std::floor(halfWidth / 60) + 1 : 1;
    const auto count = static_cast<std::size_t>(std::min(minutes, 100000.0));
    table.atMinute.resize(count);
    for (std::size_t m = 0; m < count; ++m) table.atMinute[m] = bump(double(m) * 60, halfWidth);
    return table.atMinute;
}

double periodBump(const std::vector<double>& table, double offsetSeconds, double halfWidth) {
    const double distance = std::abs(offsetSeconds);
    const double minute = std::floor(distance / 60);
    if (minute * 60 == distance && minute < double(table.size()))
        return table[static_cast<std::size_t>(minute)];
    return bump(offsetSeconds, halfWidth);
}

}  // namespace

std::vector<float> ratingCurve(const RatingInputs& inputs, events::UtSeconds start,
                               events::UtSeconds end) {
    RatingScratch scratch;
    std::vector<float> curve;
    ratingCurveInto(inputs, start, end, scratch, curve);
    return curve;
}

void ratingCurveInto(const RatingInputs& inputs, events::UtSeconds start, events::UtSeconds end,
                     RatingScratch& scratch, std::vector<float>& curve) {
    // The same sums as ratingAt, but each bump visits only the samples it
    // covers, and a sample no bump reaches gets the score of none.
    std::size_t count = 0;
    if (start < end && std::isfinite(end - start)) {
        // The samples before end, counted as start + i * step < end is.
        count = static_cast<std::size_t>(std::floor((end - start) / ratingStepSeconds));
        while (count > 0 && !(start + double(count - 1) * ratingStepSeconds < end)) --count;
        while (start + double(count) * ratingStepSeconds < end) ++count;
    }
    std::vector<double>& lunar = scratch.lunar;
    std::vector<double>& sun = scratch.sun;
    std::vector<unsigned char>& touched = scratch.touched;
    if (lunar.size() < count) {
        lunar.resize(count, 0.0);
        sun.resize(count, 0.0);
        touched.resize(count, 0);
    }
    scratch.spans.clear();
    const auto samplesWithin = [&](double centre, double halfWidth) {
        const double first = std::ceil((centre - halfWidth - start) / ratingStepSeconds);
        const double last = std::floor((centre + halfWidth - start) / ratingStepSeconds);
        const auto from = std::size_t(std::clamp(first, 0.0, double(count)));
        const auto to = std::size_t(std::clamp(last + 1, 0.0, double(count)));
        return std::pair{from, std::max(from, to)};
    };
    for (const Period& period : inputs.periods) {
        const double height = period.kind == PeriodKind::major ? majorHeight : minorHeight;
        const double halfWidth = (period.end - period.start) / 2;
        const auto [from, to] = samplesWithin(period.peak, halfWidth);
        if (from == to) continue;
        scratch.spans.emplace_back(from, to);
        const std::vector<double>& table = bumpTable(scratch, halfWidth);
        // A start and a peak on whole minutes (the usual case): every sample
        // lies a whole minute from the peak, five minutes on from the one
        // before, and at - peak is that whole number exactly.
        const double firstOffset = start + double(from) * ratingStepSeconds - period.peak;
        if (std::abs(start) < 1e15 && std::abs(period.peak) < 1e15 && start == std::floor(start) &&
            period.peak == std::floor(period.peak) && std::fmod(firstOffset, 60.0) == 0) {
            auto minute = static_cast<long long>(firstOffset / 60);
            constexpr long long stepMinutes = ratingStepSeconds / 60;
            for (std::size_t i = from; i < to; ++i, minute += stepMinutes) {
                const auto index = static_cast<std::size_t>(minute < 0 ? -minute : minute);
                const double value =
                    index < table.size() ? table[index] : bump(double(minute) * 60, halfWidth);
                lunar[i] = std::max(lunar[i], height * value);
                touched[i] = 1;
            }
            continue;
        }
        for (std::size_t i = from; i < to; ++i) {
            const double at = start + double(i) * ratingStepSeconds;
            lunar[i] = std::max(lunar[i], height * periodBump(table, at - period.peak, halfWidth));
            touched[i] = 1;
        }
    }
    for (events::UtSeconds sunEvent : inputs.sunEvents) {
        const auto [from, to] = samplesWithin(sunEvent, sunHalfWidthSeconds);
        if (from == to) continue;
        scratch.spans.emplace_back(from, to);
        for (std::size_t i = from; i < to; ++i) {
            const double at = start + double(i) * ratingStepSeconds;
            sun[i] = std::max(sun[i], sunHeight * bump(at - sunEvent, sunHalfWidthSeconds));
            touched[i] = 1;
        }
    }
    const auto scoreOf = [&](double lunarScore, double sunScore) {
        const double score = inputs.phaseStrength * (lunarScore + sunScore - lunarScore * sunScore);
        return static_cast<float>(std::clamp(score, 0.0, 1.0));
    };
    curve.assign(count, scoreOf(0.0, 0.0));
    // Each sample a bump reached once, left zero for the next day.
    for (const auto& [from, to] : scratch.spans) {
        for (std::size_t i = from; i < to; ++i) {
            if (!touched[i]) continue;
            curve[i] = scoreOf(lunar[i], sun[i]);
            lunar[i] = 0;
            sun[i] = 0;
            touched[i] = 0;
        }
    }
}

DayRating rateDay(const std::vector<float>& curve) {
    DayRating rating;
    double sum = 0;
    for (float score : curve) {
        // A zero adds nothing to either (the sum starts at +0).
        if (score == 0) continue;
        rating.peak = std::max(rating.peak, double(score));
        sum += score;
    }
    rating.areaHours = sum * ratingStepSeconds / 3600.0;
    const double score = peakWeight * rating.peak +
                         (1 - peakWeight) * std::min(1.0, rating.areaHours / fullAreaHours);
    // The label follows the score the reader sees, never the digits behind it.
    const double scale = std::pow(10.0, scoreDecimals);
    rating.score = std::round(score * scale) / scale;
    rating.label = labelFor(rating.score);
    return rating;
}

RatingLabel labelFor(double score) {
    if (score >= excellentFrom) return RatingLabel::excellent;
    if (score >= veryGoodFrom) return RatingLabel::veryGood;
    if (score >= goodFrom) return RatingLabel::good;
    return RatingLabel::fair;
}

double labelThreshold(RatingLabel label) {
    switch (label) {
        case RatingLabel::excellent:
            return excellentFrom;
        case RatingLabel::veryGood:
            return veryGoodFrom;
        case RatingLabel::good:
            return goodFrom;
        case RatingLabel::fair:
            break;
    }
    return 0;
}

std::string_view labelText(RatingLabel label) {
    switch (label) {
        case RatingLabel::excellent:
            return "EX";
        case RatingLabel::veryGood:
            return "VG";
        case RatingLabel::good:
            return "GD";
        case RatingLabel::fair:
            break;
    }
    return "FR";
}

std::string_view labelWords(RatingLabel label) {
    switch (label) {
        case RatingLabel::excellent:
            return "excellent";
        case RatingLabel::veryGood:
            return "very good";
        case RatingLabel::good:
            return "good";
        case RatingLabel::fair:
            break;
    }
    return "fair";
}

}  // namespace quorvale::exporting
