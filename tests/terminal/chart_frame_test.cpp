#include <gtest/gtest.h>

#include "platform/terminal/screen_frame.h"

namespace quorvale {
namespace {

// A test picture in the chart's own terms: a grid line, a label and a point
// of the curve, drawn as the forecast chart draws them.
ChartScreen testPicture() {
    ChartScreen chart;
    clearChart(chart);
    drawLine(chart, 27, 30, 315, 30);  // colour 3
    moveChartCursor(chart, 8, 2);
    writeChartText(chart, "EX");
    setPixel(chart, 100, 30, 1);  // the curve crossing the grid line
    setPixel(chart, 10, 63, 1);   // and passing under the label
    setChartColours(chart, 1, 1);
    return chart;
}

const FrameCell& cellAt(const ScreenFrame& f, int row, int column) {
    return f.cells[row - 1][column - 1];
}

TEST(ChartFrame, PixelsBecomeBrailleInThePaletteColours) {
    const ScreenFrame f = frameOfChart(testPicture(), ChartGlyphs::braille);
    // y = 30 is the seventh pixel row of terminal row 4: the lowest dots.
    // Terminal column 7 covers x = 24 to 27, of which only x = 27 is drawn.
    EXPECT_EQ(cellAt(f, 4, 7), (FrameCell{U'\u2880', 7, 1, false}));
    EXPECT_EQ(cellAt(f, 4, 8), (FrameCell{U'\u28C0', 7, 1, false}));
    EXPECT_EQ(cellAt(f, 4, 6).character, U' ');
    EXPECT_EQ(cellAt(f, 4, 6).background, 1);
    // Where the curve crosses the line the cell takes the curve's colour
    // (colour 1 of palette 1, cyan).
    EXPECT_EQ(cellAt(f, 4, 26), (FrameCell{U'\u28C0', 3, 1, false}));
    EXPECT_FALSE(f.cursor.visible);
}

TEST(ChartFrame, TextIsWrittenAsCharactersInTheMiddleOfItsCells) {
    const ScreenFrame f = frameOfChart(testPicture(), ChartGlyphs::braille);
    // Text cells (8, 2) and (8, 3) cover terminal columns 3 to 6: "EX" in 4 and 5.
    EXPECT_EQ(cellAt(f, 8, 4), (FrameCell{U'E', 7, 1, false}));
    EXPECT_EQ(cellAt(f, 8, 5), (FrameCell{U'X', 7, 1, false}));
    EXPECT_EQ(cellAt(f, 8, 6).character, U' ');
    // The curve's point under the E's cell still shows beside the text, and
    // nothing of the E's own pixels does.
    EXPECT_EQ(cellAt(f, 8, 3), (FrameCell{U'\u2880', 3, 1, false}));
}

// The text of a row of cells, with anything but ASCII as "~".
std::string rowText(const ScreenFrame& f, int row) {
    std::string text;
    for (const FrameCell& cell : f.cells[row - 1])
        text += cell.character < 0x80 ? static_cast<char>(cell.character) : '~';
    return text;
}

// The text of the forecast chart, where it writes it, over its grid.
ChartScreen chartWithText() {
    ChartScreen chart;
    clearChart(chart);
    for (int y = 30; y <= 180; y += 30) drawLine(chart, 27, y, 315, y);
    for (int x = 27; x <= 315; x += 48) drawLine(chart, x, 30, x, 180);
    const auto write = [&chart](int row, int column, const char* text) {
        moveChartCursor(chart, row, column);
        writeChartText(chart, text);
    };
    write(24, 3, " 0 ");
    write(24, 20, " 12 ");
    write(24, 39, "24");
    setChartColours(chart, 1, 1);
    write(8, 2, "EX");
    write(1, 8, "ORVANDE FISHING TIME FORECASTER");
    write(2, 13, "For Sat Oct 6, 1990");
    write(25, 1, "Zone 6");
    return chart;
}

TEST(ChartFrame, RunsOfTextReadAsWordsAndNumbers) {
    const ScreenFrame f = frameOfChart(chartWithText(), ChartGlyphs::braille);
    // Text columns 8 to 38 cover terminal columns 15 to 76: the 31
    // characters from column 30 on.
    EXPECT_EQ(rowText(f, 1).substr(29, 31), "ORVANDE FISHING TIME FORECASTER");
    EXPECT_EQ(rowText(f, 2).substr(33, 19), "For Sat Oct 6, 1990");
    // Numbers apart by more than a blank stay apart, each over its own cells.
    const std::string hours = rowText(f, 24);
    EXPECT_EQ(hours[6], '0') << hours;
    EXPECT_EQ(hours.substr(41, 2), "12") << hours;
    EXPECT_EQ(hours.substr(77, 2), "24") << hours;
    EXPECT_EQ(rowText(f, 25).substr(3, 6), "Zone 6");
}

TEST(ChartFrame, TwentyFourRowsKeepEveryTextAndTheGrid) {
    const ChartScreen chart = chartWithText();
    const ScreenFrame f = frameOfChart(chart, ChartGlyphs::braille, 24);
    EXPECT_EQ(f.rows, 24);
    // The rows holding text keep their order; the two that share a row of
    // cells are among the empty ones above the grid (rows 3 and 4: the grid's
    // top line is in row 4).
    EXPECT_EQ(rowText(f, 1).substr(29, 31), "ORVANDE FISHING TIME FORECASTER");
    EXPECT_EQ(rowText(f, 2).substr(33, 19), "For Sat Oct 6, 1990");
    EXPECT_EQ(rowText(f, 7).substr(3, 2), "EX");
    EXPECT_EQ(rowText(f, 23).substr(41, 2), "12");
    EXPECT_EQ(rowText(f, 24).substr(3, 6), "Zone 6");
    // The grid's top line shows in the shared row, its bottom line in row 22.
    EXPECT_EQ(cellAt(f, 3, 20).foreground, 7);
    EXPECT_NE(cellAt(f, 3, 20).character, U' ');
    EXPECT_NE(cellAt(f, 22, 20).character, U' ');
}

TEST(ChartFrame, AsciiForATerminalWithoutUtf8) {
    const ScreenFrame f = frameOfChart(chartWithText(), ChartGlyphs::ascii);
    for (int r = 1; r <= 25; ++r)
        EXPECT_EQ(rowText(f, r).find('~'), std::string::npos) << r << ": " << rowText(f, r);
    // The grid: lines across in row 8 (y = 60), down in column 19 (x = 75),
    // crossing in row 8, column 19.
    EXPECT_EQ(rowText(f, 8)[19], '-');
    EXPECT_EQ(rowText(f, 10)[18], '|');
    EXPECT_EQ(rowText(f, 8)[18], '+');
    EXPECT_EQ(rowText(f, 1).substr(29, 31), "ORVANDE FISHING TIME FORECASTER");
    // A point of the curve as a mark at its height in the cell.
    ChartScreen chart;
    clearChart(chart);
    setPixel(chart, 40, 80, 1);
    setPixel(chart, 44, 84, 1);
    setPixel(chart, 48, 87, 1);
    const ScreenFrame g = frameOfChart(chart, ChartGlyphs::ascii);
    EXPECT_EQ(rowText(g, 11).substr(10, 3), "'-.");
}

TEST(ChartFrame, PaletteAndBackgroundRecolourEverything) {
    ChartScreen chart = testPicture();
    setChartColours(chart, 0, 0);
    const ScreenFrame f = frameOfChart(chart, ChartGlyphs::braille);
    EXPECT_EQ(cellAt(f, 4, 8), (FrameCell{U'\u28C0', 6, 0, false}));  // brown on black
    EXPECT_EQ(cellAt(f, 8, 4), (FrameCell{U'E', 6, 0, false}));
    EXPECT_EQ(cellAt(f, 4, 26).foreground, 2);  // green
    setChartColours(chart, 12, 1);
    EXPECT_EQ(frameOfChart(chart, ChartGlyphs::braille).cells[0][0].background, 12);
}

TEST(ChartFrame, TextDrawnOverIsShownAsPixels) {
    ChartScreen chart;
    clearChart(chart);
    moveChartCursor(chart, 1, 1);
    writeChartText(chart, "E");
    for (int y = 0; y < 8; ++y) drawLine(chart, 0, y, 7, y, 2);  // painted over in colour 2
    const ScreenFrame f = frameOfChart(chart, ChartGlyphs::braille);
    EXPECT_EQ(f.cells[0][0], (FrameCell{U'\u2588', 4, 0, false}));  // a solid red block
}

TEST(ChartFrame, HalfBlocksForFontsWithoutBraille) {
    ChartScreen chart;
    clearChart(chart);
    drawLine(chart, 0, 30, 319, 30, 3);  // lower half of terminal row 4
    drawLine(chart, 0, 25, 3, 25, 1);    // and in the first cell an upper half in colour 1
    const ScreenFrame f = frameOfChart(chart, ChartGlyphs::halfBlocks);
    EXPECT_EQ(cellAt(f, 4, 2), (FrameCell{U'\u2584', 6, 0, false}));
    EXPECT_EQ(cellAt(f, 4, 1), (FrameCell{U'\u2580', 2, 6, false}));
}

}  // namespace
}  // namespace quorvale
