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
    setPixel(chart, 15, 60, 1);   // and passing the label's right edge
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

TEST(ChartFrame, TextIsWrittenAsCharactersOverItsTwoCells) {
    const ScreenFrame f = frameOfChart(testPicture(), ChartGlyphs::braille);
    // Text cell (8, 2) covers terminal columns 3 and 4, (8, 3) columns 5 and 6.
    EXPECT_EQ(cellAt(f, 8, 3), (FrameCell{U'E', 7, 1, false}));
    EXPECT_EQ(cellAt(f, 8, 5), (FrameCell{U'X', 7, 1, false}));
    EXPECT_EQ(cellAt(f, 8, 6).character, U' ');
    // The curve's point in the right half of the E's cell still shows there,
    // and nothing of the E's own pixels does.
    EXPECT_EQ(cellAt(f, 8, 4), (FrameCell{U'\u2820', 3, 1, false}));
}

TEST(ChartFrame, PaletteAndBackgroundRecolourEverything) {
    ChartScreen chart = testPicture();
    setChartColours(chart, 0, 0);
    const ScreenFrame f = frameOfChart(chart, ChartGlyphs::braille);
    EXPECT_EQ(cellAt(f, 4, 8), (FrameCell{U'\u28C0', 6, 0, false}));  // brown on black
    EXPECT_EQ(cellAt(f, 8, 3), (FrameCell{U'E', 6, 0, false}));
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
