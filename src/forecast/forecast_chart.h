#pragma once
// The forecast chart: a 24-hour graph of the fishing rating on the 320 x 200
// four-colour screen, one curve point every five minutes, then a key wait.
#include <string>

#include "core/forecast_types.h"
#include "forecast/zone_label.h"
#include "core/context.h"

namespace quorvale {

// How the chart was left: Esc abandons the running command, any other key
// lets it go on to the next date.
enum class ChartExit { next, escape };

struct ChartInputs {
    MoonOverhead overhead;
    float moonDeclination = 0;  // degrees
    float latitude = 0;         // degrees north
    std::string dateLabel;      // as formatDateLabel gives it, e.g. "Sat - Oct 6, 1990"
    float zoneNumber = 0;
};

// Draws the chart for one date, writes the zone label, waits for a key and
// brings back a cleared 80-column text screen.
ChartExit showForecastChart(Context& ctx, const ChartInputs& in);

// The pieces of the curve, kept apart from the drawing so each can be checked.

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

}  // namespace quorvale
