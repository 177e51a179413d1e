#pragma once
// The forecast chart's curve as numbers: the rating at every column of the
// hour axis, from the moon's overhead time, its declination and the
// latitude. Pure arithmetic, kept apart from the drawing (forecast_chart.cpp)
// so that each piece can be checked.
#include <array>

#include "core/forecast_types.h"

namespace quorvale {

// The hour axis: 12 pixels an hour, 0:00 at column 27 and 24:00 at 315.
inline constexpr int curveFirstColumn = 27;
inline constexpr int curveLastColumn = 315;

// x of the overhead time on the hour axis: 27 at 0:00, 171 at noon, 12 pixels an hour.
float moonColumnOf(const MoonOverhead& overhead);
// How many pixels the overhead time lies before noon: -144 to 144.
int curveShiftOf(const MoonOverhead& overhead);
// 1 when the declination equals the latitude, less as they part.
float ratingFactorOf(float latitude, float moonDeclination);
// The offset in degrees of the phase term's wave, chosen by the curve shift.
int phaseOffsetOf(int curveShift);

struct CurveAmplitudes {
    float majorAmp = 0;  // height of the major lunar peaks
    float minorAmp = 0;  // height of the minor lunar peaks
    float sunAmp = 0;    // depth of the solar term
    float phaseAmp = 0;  // half the depth of the phase term
};
CurveAmplitudes curveAmplitudes(float ratingFactor);

// The curve's y (downward, smaller is better) at column x = 27 to 315.
float curveY(int x, float ratingFactor, int curveShift);
// The pixel row of a curve y: rounded, a half going to the even neighbour.
int curvePixelRow(float y);

// The pixel row of the curve at every column of the hour axis, from 27 on.
inline constexpr int curveColumns = curveLastColumn - curveFirstColumn + 1;
std::array<int, curveColumns> curvePixelRows(float ratingFactor, int curveShift);

}  // namespace quorvale
