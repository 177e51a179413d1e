#include "forecast/forecast_chart.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "classic/rating_curve.h"
#include "core/screen_services.h"

namespace quorvale {

namespace {

// The hour axis (rating_curve.h) and the rating axis of the grid.
constexpr int firstColumn = curveFirstColumn;
constexpr int lastColumn = curveLastColumn;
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

void drawCurve(ChartScreen& chart, const ChartCurve& curve) {
    for (int x = 0; x < chartCurveColumns; ++x) {
        const float y = curve[static_cast<std::size_t>(x)];
        if (std::isnan(y)) continue;
        const int row = curvePixelRow(y);
        // A point below the screen is not drawn.
        if (row < chartHeight) setPixel(chart, x, row, curveColour);
    }
}

bool isEsc(const KeyPress& key) { return !key.extended && key.code == 27; }

}  // namespace

ChartExit showForecastChart(Context& ctx, const std::string& dateLabel, const DayTimes&,
                            const ChartCurve& curve, std::string_view zoneLabel) {
    Machine& m = ctx.machine;
    ChartScreen& chart = m.chart;

    // The chart screen starts black with palette 0, cleared.
    setChartMode(m);
    m.title = "chart " + dateLabel + ": any key next date, Esc stops";
    drawGrid(chart);
    for (const ChartText& t : hourLabels) writeAt(chart, t);
    // Blue and palette 1: what is drawn in colour 3 so far now shows white on blue.
    setChartColours(chart, 1, 1);
    for (const ChartText& t : ratingLabels) writeAt(chart, t);
    if (ctx.times.mark.empty()) {
        writeAt(chart, {1, 8, "ORVANDE FISHING TIME FORECASTER"});
    } else {
        // The mark after the title: the two fill the row's 40 cells.
        moveChartCursor(chart, 1, 1);
        writeChartText(chart, "ORVANDE FISHING TIME FORECASTER " + std::string(ctx.times.mark));
    }
    moveChartCursor(chart, 2, 13);
    writeChartText(chart, "For " + dateLabel);

    drawCurve(chart, curve);

    // A chart command prints no table, so the label goes to the screen only.
    showZoneLabel(ctx, zoneLabel, false);

    const KeyPress key = m.keyboard.waitKey();
    setupScreen(ctx);
    clearScreen(m.text);
    return isEsc(key) ? ChartExit::escape : ChartExit::next;
}

}  // namespace quorvale
