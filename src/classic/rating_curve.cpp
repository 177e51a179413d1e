/*
 * Turns the moon's overhead time, its declination and the latitude into one pixel row for each
 * column of the day. The time gives a shift in columns and the two angles give a factor. curveY
 * then adds a lunar, a solar and a phase wave, all scaled by that factor, and curvePixelRows
 * rounds the sum.
 */
#include "classic/rating_curve.h"

#include <cmath>

#include "classic/angles.h"
#include "core/error_positions.h"
#include "core/float_rules.h"

namespace quorvale {

namespace {

float store(double value) { return storeFloat(value, ErrorPosition::chartArithmetic); }

constexpr int firstColumn = curveFirstColumn;
constexpr int noonColumn = 171;  // 12:00
constexpr int lastColumn = curveLastColumn;
constexpr int dayColumns = 288;  // 24 hours of 12 pixels

}  // namespace

float moonColumnOf(const MoonOverhead& overhead) {
    return store(27.0 + (60.0 * overhead.hour + overhead.minutes) / 5.0);
}

int curveShiftOf(const MoonOverhead& overhead) {
    const float moonColumn = moonColumnOf(overhead);
    // Floor, not truncation, keeps the steps even across noon: 12:02 gives column 171.4 and shift
    // -1, not 0.
    return static_cast<int>(store(std::floor(171.0 - moonColumn)));
}

float ratingFactorOf(float latitude, float moonDeclination) {
    const float numerator =
        store(400.0 - std::abs(static_cast<double>(latitude) - moonDeclination));
    return store(numerator / 400.0);
}

int phaseOffsetOf(int curveShift) {
    // The tests run upward, so each needs only its upper bound: -36 gives 90, but 36 still gives
    // 0.
    if (curveShift <= -109) return 270;
    if (curveShift <= -36) return 90;
    if (curveShift <= 36) return 0;
    if (curveShift <= 108) return 180;
    return 270;
}

CurveAmplitudes curveAmplitudes(float ratingFactor) {
    return {store(100.0 * ratingFactor), store(25.0 * ratingFactor), store(20.0 * ratingFactor),
            store(20.0 * ratingFactor)};
}

float curveY(int x, float ratingFactor, int curveShift) {
    const CurveAmplitudes amp = curveAmplitudes(ratingFactor);

    // The column's place relative to the overhead time, which lies at 171.
    int p = x + curveShift;
    // One wrap is enough for shifts within -144 to 144: x 300 with shift 100 gives 400, then 112.
    if (p > lastColumn)
        p -= dayColumns;
    else if (p < firstColumn)
        p += dayColumns;

    // Major peaks at the overhead time and 12 hours away, minor ones between:
    // the minor quarters of the day take the sine with its sign turned.
    const double lunarAngle = 90.0 - 2.5 * (p - firstColumn);
    // The quarters meet where the sine is zero, at 63, 135, 207 and 279, so the change of
    // amplitude leaves no jump.
    const bool majorQuarter = p <= 63 || (p >= 136 && p <= 207) || p >= 280;
    const float lunar = majorQuarter ? store(180.0 - amp.majorAmp * sinDegrees(lunarAngle))
                                     : store(180.0 - amp.minorAmp * sinDegrees(-lunarAngle));

    // Best at 6:00 and 18:00 on the clock, worst at midnight and noon.
    const double solarAngle = 180.0 - 1.25 * (x - firstColumn);
    const float solar = x <= noonColumn ? store(amp.sunAmp - amp.sunAmp * sinDegrees(solarAngle))
                                        : store(amp.sunAmp - amp.sunAmp * sinDegrees(-solarAngle));

    const double phaseAngle = 1.25 * (p - firstColumn) + phaseOffsetOf(curveShift);
    const float phase = store(amp.phaseAmp - amp.phaseAmp * sinDegrees(phaseAngle));

    // The cast makes the whole sum run in double, narrowed to float once.
    return store(static_cast<double>(solar) + lunar + phase - 40.0);
}

int curvePixelRow(float y) { return static_cast<int>(roundHalfEven(y)); }

std::array<int, curveColumns> curvePixelRows(float ratingFactor, int curveShift) {
    std::array<int, curveColumns> rows{};
    for (int x = firstColumn; x <= lastColumn; ++x)
        rows[static_cast<std::size_t>(x - firstColumn)] =
            curvePixelRow(curveY(x, ratingFactor, curveShift));
    return rows;
}

}  // namespace quorvale
