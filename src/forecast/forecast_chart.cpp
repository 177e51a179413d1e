#include "forecast/forecast_chart.h"

#include <array>
#include <cmath>
#include <string_view>

#include "core/error_positions.h"
#include "core/float_rules.h"
#include "core/screen_services.h"

namespace quorvale {

namespace {

// The chart's degrees per radian, a single-precision constant like every
// number of the program.
constexpr float degreesPerRadianOfChart = 57.29578f;

float store(double value) { return storeFloat(value, ErrorPosition::chartArithmetic); }

double sinOfDegrees(double degrees) { return std::sin(degrees / degreesPerRadianOfChart); }

// The hour axis and the rating axis of the grid.
constexpr int firstColumn = 27;  // 0:00
constexpr int noonColumn = 171;  // 12:00
constexpr int lastColumn = 315;  // 24:00
constexpr int dayColumns = 288;  // 24 hours of 12 pixels
constexpr int topLine = 30;
constexpr int bottomLine = 180;

constexpr std::array<int, 6> ratingLines{30, 60, 90, 120, 150, 180};
constexpr std::array<int, 7> fourHourLines{27, 75, 123, 171, 219, 267, 315};
constexpr std::array<int, 6> twoHourTicks{51, 99, 147, 195, 243, 291};
constexpr int tickTop = 175;

struct ChartText {
    int row;
    int column;
    std::string_view text;
};

// Each hour is written as a number is printed: a blank, the digits, a blank,
// so the digits stand under their line. "24" at the right edge has no room
// for the blanks.
constexpr std::array<ChartText, 7> hourLabels{{
    {24, 3, " 0 "},
    {24, 9, " 4 "},
    {24, 15, " 8 "},
    {24, 20, " 12 "},
    {24, 26, " 16 "},
    {24, 32, " 20 "},
    {24, 39, "24"},
}};

constexpr std::array<ChartText, 4> ratingLabels{{
    {8, 2, "EX"},
    {12, 2, "VG"},
    {16, 2, "GD"},
    {20, 2, "FR"},
}};

constexpr int curveColour = 1;  // cyan once palette 1 is in force

void writeAt(ChartScreen& chart, const ChartText& t) {
    moveChartCursor(chart, t.row, t.column);
    writeChartText(chart, t.text);
}

void drawGrid(ChartScreen& chart) {
    for (int y : ratingLines) drawLine(chart, firstColumn, y, lastColumn, y);
    for (int x : fourHourLines) drawLine(chart, x, topLine, x, bottomLine);
    for (int x : twoHourTicks) drawLine(chart, x, tickTop, x, bottomLine);
}

void drawCurve(ChartScreen& chart, float ratingFactor, int curveShift) {
    for (int x = firstColumn; x <= lastColumn; ++x) {
        const int row = curvePixelRow(curveY(x, ratingFactor, curveShift));
        // A point below the screen is not drawn.
        if (row < chartHeight) setPixel(chart, x, row, curveColour);
    }
}

bool isEsc(const KeyPress& key) { return !key.extended && key.code == 27; }

}  // namespace

float moonColumnOf(const MoonOverhead& overhead) {
    return store(27.0 + (60.0 * overhead.hour + overhead.minutes) / 5.0);
}

int curveShiftOf(const MoonOverhead& overhead) {
    const float moonColumn = moonColumnOf(overhead);
    return static_cast<int>(store(std::floor(171.0 - moonColumn)));
}

float ratingFactorOf(float latitude, float moonDeclination) {
    const float numerator =
        store(400.0 - std::abs(static_cast<double>(latitude) - moonDeclination));
    return store(numerator / 400.0);
}

int phaseOffsetOf(int curveShift) {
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
    if (p > lastColumn)
        p -= dayColumns;
    else if (p < firstColumn)
        p += dayColumns;

    // Major peaks at the overhead time and 12 hours away, minor ones between:
    // the minor quarters of the day take the sine with its sign turned.
    const double lunarAngle = 90.0 - 2.5 * (p - firstColumn);
    const bool majorQuarter = p <= 63 || (p >= 136 && p <= 207) || p >= 280;
    const float lunar = majorQuarter ? store(180.0 - amp.majorAmp * sinOfDegrees(lunarAngle))
                                     : store(180.0 - amp.minorAmp * sinOfDegrees(-lunarAngle));

    // Best at 6:00 and 18:00 on the clock, worst at midnight and noon.
    const double solarAngle = 180.0 - 1.25 * (x - firstColumn);
    const float solar = x <= noonColumn
                            ? store(amp.sunAmp - amp.sunAmp * sinOfDegrees(solarAngle))
                            : store(amp.sunAmp - amp.sunAmp * sinOfDegrees(-solarAngle));

    const double phaseAngle = 1.25 * (p - firstColumn) + phaseOffsetOf(curveShift);
    const float phase = store(amp.phaseAmp - amp.phaseAmp * sinOfDegrees(phaseAngle));

    return store(static_cast<double>(solar) + lunar + phase - 40.0);
}

int curvePixelRow(float y) { return static_cast<int>(roundHalfEven(y)); }

ChartExit showForecastChart(Context& ctx, const ChartInputs& in) {
    Machine& m = ctx.machine;
    ChartScreen& chart = m.chart;

    // The chart screen starts black with palette 0, cleared.
    setChartMode(m);
    drawGrid(chart);
    for (const ChartText& t : hourLabels) writeAt(chart, t);
    // Blue and palette 1: what is drawn in colour 3 so far now shows white on blue.
    setChartColours(chart, 1, 1);
    for (const ChartText& t : ratingLabels) writeAt(chart, t);
    writeAt(chart, {1, 8, "ORVANDE FISHING TIME FORECASTER"});
    moveChartCursor(chart, 2, 13);
    writeChartText(chart, "For " + in.dateLabel);

    drawCurve(chart, ratingFactorOf(in.latitude, in.moonDeclination), curveShiftOf(in.overhead));

    // A chart command prints no table, so the label goes to the screen only.
    showZoneLabel(ctx, in.zoneNumber, in.overhead.daylightInEffect, false);

    const KeyPress key = m.keyboard.waitKey();
    setupScreen(ctx);
    clearScreen(m.text);
    return isEsc(key) ? ChartExit::escape : ChartExit::next;
}

}  // namespace quorvale
