#include "forecast/forecast_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "classic/classic_times.h"
#include "classic/rating_curve.h"
#include "support/fake_keyboard.h"

namespace quorvale {
namespace {

using testing::StillClock;

// ---- The zone label ----

TEST(ZoneLabel, NamesByZoneAndDaylight) {
    struct Case {
        float zone, daylight;
        const char* label;
    };
    // Zones 5 to 8 are the ones with names; 0, 4 and 9 give an empty label whatever the daylight
    // value.
    const Case cases[] = {
        {5, 0, "Eastern Standard Time"},
        {5, 1, "Eastern Daylight Savings Time"},
        {6, 0, "Central Standard Time"},
        {6, 1, "Central Daylight Savings Time"},
        {7, 0, "Mountain Standard Time"},
        {7, 1, "Mountain Daylight Savings Time"},
        {8, 0, "Pacific Standard Time"},
        {8, 1, "Pacific Daylight Savings Time"},
        {0, 0, ""},
        {0, 1, ""},
        {4, 1, ""},
        {9, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoneLabel(c.zone, c.daylight), c.label) << c.zone << " " << c.daylight;
}

// Rows count from 1 as in moveCursor, while the cells array counts from 0. The result keeps its
// trailing blanks, so comparisons must pad to 80.
std::string textRow(const PcTextScreen& s, int row) {
    std::string text;
    for (const TextCell& cell : s.cells[row - 1]) text += static_cast<char>(cell.character);
    return text;
}

TEST(ZoneLabel, BelowATableOnScreenAndPaper) {
    testing::FakeKeyboard keyboard;
    StillClock clock;
    Machine m(keyboard, clock);
    Context ctx(m);
    // The table's rows 1 to 24 must not move: the label is written without a line end.
    moveCursor(m.text, 1, 1);
    writeText(m.text, "first row");
    printText(m.printer, "last table line");
    printEndLine(m.printer);

    showZoneLabel(ctx, zoneLabelText(7, 0), true);

    EXPECT_EQ(textRow(m.text, 1).substr(0, 9), "first row");
    EXPECT_EQ(textRow(m.text, 25),
              std::string(9, ' ') + "Mountain Standard Time" + std::string(80 - 9 - 22, ' '));
    EXPECT_EQ(m.text.cursor.row, 25);
    EXPECT_EQ(m.text.cursor.column, 32);
    EXPECT_EQ(m.printer.pending,
              "last table line\n\n" + std::string(19, ' ') + "Mountain Standard Time\n");
    EXPECT_EQ(m.printer.line, "");
}

TEST(ZoneLabel, OutsideTheZonesPrintsAnEmptyLineAndBlanks) {
    testing::FakeKeyboard keyboard;
    StillClock clock;
    Machine m(keyboard, clock);
    Context ctx(m);
    showZoneLabel(ctx, zoneLabelText(0, 1), true);
    EXPECT_EQ(m.printer.pending, "\n" + std::string(19, ' ') + "\n");
    EXPECT_EQ(textRow(m.text, 25), std::string(80, ' '));

    // Without a printed table the printer is left alone.
    showZoneLabel(ctx, zoneLabelText(5, 0), false);
    EXPECT_EQ(m.printer.pending, "\n" + std::string(19, ' ') + "\n");
}

// ---- The drawn chart ----

// A keyboard that keeps a copy of the screen as it stood when the program
// waited for the key, then gives that key.
class ChartSnapshotKeyboard : public Keyboard {
  public:
    explicit ChartSnapshotKeyboard(KeyPress key) : key_(key) {}
    // Must be called before the first waitKey, which reads through the pointer. It can't be a
    // constructor argument because the Machine itself is built from the keyboard.
    void watch(const Machine& m) { machine_ = &m; }
    KeyPress waitKey() override {
        // A second wait throws, so a chart that asks for more than one key ends the test instead
        // of getting the same key again.
        if (waits++ > 0) throw testing::KeysRanOut{};
        chart = machine_->chart;
        mode = machine_->mode;
        return key_;
    }
    ChartScreen chart;
    DisplayMode mode = DisplayMode::text;
    int waits = 0;

  private:
    KeyPress key_;
    const Machine* machine_ = nullptr;
};

struct ChartRun {
    ChartExit exit;
    ChartScreen chart;  // as shown during the key wait
    DisplayMode modeWhileWaiting;
    DisplayMode modeAfter;
    bool textClearedAfter;
    int waits;
};

// A chart's date as the classic estimate would give it, from its parts.
struct ChartInputs {
    MoonOverhead overhead;
    float moonDeclination = 0;  // degrees
    float latitude = 0;         // degrees north
    std::string dateLabel;
    float zoneNumber = 0;
};

ChartRun runChart(const ChartInputs& in, KeyPress key = charKey(13)) {
    DayTimes times;
    times.overhead = in.overhead;
    times.moonDeclination = in.moonDeclination;
    Location location;
    location.latitude = in.latitude;
    ChartCurve curve;
    classicChartCurve(location, times, curve);
    ChartSnapshotKeyboard keyboard(key);
    StillClock clock;
    Machine m(keyboard, clock);
    keyboard.watch(m);
    Context ctx(m);
    // Text left on the 80-column screen before the chart must not come back.
    moveCursor(m.text, 5, 5);
    writeText(m.text, "table");
    ChartRun run{showForecastChart(ctx, in.dateLabel, times, curve,
                                   zoneLabelText(in.zoneNumber, in.overhead.daylightInEffect)),
                 keyboard.chart,
                 keyboard.mode,
                 m.mode,
                 true,
                 keyboard.waits};
    for (int row = 1; row <= 25; ++row)
        run.textClearedAfter &= textRow(m.text, row) == std::string(80, ' ');
    return run;
}

std::string chartRow(const ChartScreen& c, int row) {
    const auto& cells = c.text[row - 1];
    return std::string(cells.begin(), cells.end());
}

// The column counts from 1. The row stays 40 characters long only while the text fits: 31
// characters at column 8 end at column 38.
std::string placed(int column, const std::string& text) {
    std::string row(40, ' ');
    row.replace(column - 1, text.size(), text);
    return row;
}

// Declination equals latitude here, which goes with a rating factor of 1 in the tests below. Tests
// that need another day change single fields of this one.
ChartInputs octoberSixth() {
    ChartInputs in;
    in.overhead = {12, 0, 1};  // noon, daylight-saving time
    in.moonDeclination = 25;
    in.latitude = 25;
    in.dateLabel = "Sat - Oct 6, 1990";
    in.zoneNumber = 6;
    return in;
}

TEST(ForecastChart, LabelsTitleAndDateInTheirCells) {
    const ChartRun run = runChart(octoberSixth());
    const ChartScreen& c = run.chart;
    EXPECT_EQ(chartRow(c, 1), placed(8, "ORVANDE FISHING TIME FORECASTER"));
    EXPECT_EQ(chartRow(c, 2), placed(13, "For Sat - Oct 6, 1990"));
    EXPECT_EQ(chartRow(c, 8), placed(2, "EX"));
    EXPECT_EQ(chartRow(c, 12), placed(2, "VG"));
    EXPECT_EQ(chartRow(c, 16), placed(2, "GD"));
    EXPECT_EQ(chartRow(c, 20), placed(2, "FR"));
    // The digits of each hour under its line: 0 at column 4 (x 27), 12 at 21-22 (x 171).
    EXPECT_EQ(chartRow(c, 24), "   0     4     8    12    16    20    24");
    EXPECT_EQ(chartRow(c, 25), placed(10, "Central Daylight Savings Time"));
    for (int row : {3, 4, 7, 9, 13, 17, 21, 23}) EXPECT_EQ(chartRow(c, row), std::string(40, ' '));
}

TEST(ForecastChart, ZoneOutsideTheBandsLeavesTheFootEmpty) {
    ChartInputs in = octoberSixth();
    in.zoneNumber = 0;
    const ChartRun run = runChart(in);
    EXPECT_EQ(chartRow(run.chart, 25), std::string(40, ' '));
    EXPECT_EQ(run.chart.pixels[80][171], 1);  // the curve is drawn as usual
}

// Every pixel between the date line and the hour labels, right of the rating
// labels (columns 2 and 3), is the grid in colour 3, the curve in colour 1, or
// background.
void expectGridAndCurve(const ChartInputs& in, float ratingFactor, int curveShift) {
    const ChartRun run = runChart(in);
    std::vector<std::array<int, 320>> expected(200, std::array<int, 320>{});
    for (int y : {30, 60, 90, 120, 150, 180})
        for (int x = 27; x <= 315; ++x) expected[y][x] = 3;
    // Full lines stand 48 pixels apart, every four hours, above the printed hours 0, 4, 8 and so
    // on to 24.
    for (int x : {27, 75, 123, 171, 219, 267, 315})
        for (int y = 30; y <= 180; ++y) expected[y][x] = 3;
    // Short ticks, six pixels high, mark the hours halfway between the full lines: 2, 6, 10, 14,
    // 18 and 22.
    for (int x : {51, 99, 147, 195, 243, 291})
        for (int y = 175; y <= 180; ++y) expected[y][x] = 3;
    // The curve goes in last because it covers the grid where they meet. It has one pixel in each
    // column, with no strokes joining steep steps.
    for (int x = 27; x <= 315; ++x)
        expected[curvePixelRow(curveY(x, ratingFactor, curveShift))][x] = 1;

    int mismatches = 0;
    // Text cells are 8 by 8 pixels, so y 16 to 183 is text rows 3 to 23, and x 24 is where column
    // 4 begins.
    for (int y = 16; y < 184; ++y) {
        for (int x = 24; x < 320; ++x) {
            // The counter rises for each wrong pixel, but only the first five are reported, so a
            // shifted curve does not flood the log.
            if (run.chart.pixels[y][x] != expected[y][x] && ++mismatches <= 5) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is "
                              << int(run.chart.pixels[y][x]) << ", expected " << expected[y][x];
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(ForecastChart, GridAndCurvePixels) {
    expectGridAndCurve(octoberSixth(), 1, 0);

    ChartInputs evening = octoberSixth();
    evening.overhead = {18, 0, 0};
    evening.latitude = 45;
    evening.moonDeclination = -25;
    // Six hours after noon at 12 pixels an hour gives the shift of 72, negative for a later time.
    // Latitude 45 and declination -25 lie 70 degrees apart, and 1 - 70 / 400 is 0.825.
    expectGridAndCurve(evening, 0.825f, -72);
}

TEST(ForecastChart, CurvePointsOfKnownDays) {
    // Overhead at noon on the latitude: the curve touches 80 at noon and
    // midnight, 115 at 6:00, 155 at 18:00, 180 where the lunar term is worst.
    const ChartRun noon = runChart(octoberSixth());
    // These points are plain numbers, independent of the curveY and curvePixelRow that
    // expectGridAndCurve relies on. A smaller y is a better rating; the peaks at 78 lie five
    // pixels, or 25 minutes, after midnight and before noon.
    for (auto [x, y] : {std::pair{27, 80},
                        {171, 80},
                        {315, 80},
                        {99, 115},
                        {243, 155},
                        {32, 78},
                        {166, 78},
                        {207, 180},
                        {279, 180}})
        EXPECT_EQ(noon.chart.pixels[y][x], 1) << x << ", " << y;

    ChartInputs evening = octoberSixth();
    evening.overhead = {18, 0, 0};
    evening.latitude = 40;
    evening.moonDeclination = 20;  // ratingFactor 0.95
    const ChartRun run = runChart(evening);
    // With the moon overhead at 18:00 the better peak is at 6:00 (x 99, y 45), ahead of 18:00
    // itself (x 243, y 83).
    EXPECT_EQ(run.chart.pixels[45][99], 1);
    EXPECT_EQ(run.chart.pixels[83][243], 1);
    // The best point of the day: nothing of the curve above it.
    for (int y = 16; y < 45; ++y) {
        for (int x = 27; x <= 315; ++x) ASSERT_NE(run.chart.pixels[y][x], 1) << x << ", " << y;
    }
}

TEST(ForecastChart, ShownBlueWithPaletteOneAtTheKeyWait) {
    const ChartRun run = runChart(octoberSixth());
    EXPECT_EQ(run.modeWhileWaiting, DisplayMode::chart);
    EXPECT_EQ(run.chart.background, 1);
    EXPECT_EQ(run.chart.palette, 1);
}

TEST(ForecastChart, EscEndsAndAnyOtherKeyGoesOn) {
    const std::pair<KeyPress, ChartExit> cases[] = {
        {charKey(27), ChartExit::escape},        {charKey(13), ChartExit::next},
        {charKey('q'), ChartExit::next},         {charKey(' '), ChartExit::next},
        {extKey(ScanCode::up), ChartExit::next}, {extKey(ScanCode::f1), ChartExit::next},
        {extKey(27), ChartExit::next},  // NUL 27 is Alt+], not Esc
    };
    for (auto [key, exit] : cases) {
        const ChartRun run = runChart(octoberSixth(), key);
        EXPECT_EQ(run.exit, exit) << int(key.extended) << " " << int(key.code);
        EXPECT_EQ(run.waits, 1);
        // Esc must restore the text screen just as the other keys do, so these checks run for both
        // exits.
        EXPECT_EQ(run.modeAfter, DisplayMode::text);
        EXPECT_TRUE(run.textClearedAfter);
    }
}

}  // namespace
}  // namespace quorvale
