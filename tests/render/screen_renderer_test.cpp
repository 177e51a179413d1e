// The frame that the window and the PNG snapshots show: text cells, blinking,
// the cursor's shapes, the border, and the chart through its palette.
#include "platform/render/screen_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/fonts.h"
#include "support/fake_keyboard.h"

namespace quorvale::testing {
namespace {

struct Renderer : ::testing::Test {
    FakeKeyboard keyboard;
    StillClock clock;
    Machine m{keyboard, clock};

    // A point of the 640 x 400 screen inside the border.
    static Rgb screenAt(const RgbImage& image, int x, int y) {
        return image.at(x + borderWidth, y + borderHeight);
    }
    static Rgb pc(int colour) { return pcColours[colour]; }

    // Every pixel of a text cell: the glyph's dots in one colour, the rest in another.
    static void expectCell(const RgbImage& image, int row, int column, uint8_t character, int ink,
                           int paper) {
        const Glyph16& glyph = textGlyph(character);
        for (int line = 0; line < 16; ++line)
            for (int dot = 0; dot < 8; ++dot) {
                const bool on = (glyph[line] & (0x80 >> dot)) != 0;
                ASSERT_EQ(screenAt(image, (column - 1) * 8 + dot, (row - 1) * 16 + line),
                          pc(on ? ink : paper))
                    << "row " << row << " column " << column << " line " << line << " dot " << dot;
            }
    }
};

TEST_F(Renderer, TextCellsInTheirColoursInsideTheBorder) {
    setBorder(m.text, 9);
    showCursor(m.text, false);
    setColour(m.text, 14, 1);
    moveCursor(m.text, 1, 1);
    writeText(m.text, "A");
    setColour(m.text, 15, 4);
    moveCursor(m.text, 25, 80);
    writeText(m.text, "\xDB");  // a full block in the last cell
    const RgbImage image = renderFrame(m);
    ASSERT_EQ(image.width, 704);
    ASSERT_EQ(image.height, 440);
    expectCell(image, 1, 1, 'A', 14, 1);
    expectCell(image, 25, 80, 0xDB, 15, 4);
    expectCell(image, 12, 40, ' ', 7, 0);
    EXPECT_EQ(image.at(0, 0), pc(9));
    EXPECT_EQ(image.at(703, 439), pc(9));
    EXPECT_EQ(image.at(borderWidth - 1, borderHeight), pc(9));
    EXPECT_EQ(image.at(borderWidth + 640, borderHeight + 399), pc(9));
}

TEST_F(Renderer, BlinkingForegroundsVanishInTheOffHalf) {
    showCursor(m.text, false);
    setColour(m.text, 16 + 12, 2);
    moveCursor(m.text, 3, 5);
    writeText(m.text, "B");
    expectCell(renderFrame(m, {true, true}), 3, 5, 'B', 12, 2);
    expectCell(renderFrame(m, {false, true}), 3, 5, 'B', 2, 2);
}

TEST_F(Renderer, CursorFromItsTopScanLineToTheBottomOfTheCell) {
    struct Case {
        int topScanLine;
        int firstLine;  // of the 16-line cell
    };
    for (const Case c : {Case{CursorShape::normal, 12}, Case{CursorShape::insert, 2},
                         Case{CursorShape::large, 8}}) {
        SCOPED_TRACE(c.topScanLine);
        clearScreen(m.text);
        setColour(m.text, 10, 1);
        moveCursor(m.text, 7, 1);
        writeText(m.text, std::string(80, ' '));  // leaves the cursor "past" column 80
        ASSERT_EQ(m.text.cursor.column, 81);
        setCursorShape(m.text, c.topScanLine);
        showCursor(m.text, true);
        const RgbImage image = renderFrame(m);
        for (int line = 0; line < 16; ++line)
            for (int dot = 0; dot < 8; ++dot)
                ASSERT_EQ(screenAt(image, 79 * 8 + dot, 6 * 16 + line),
                          pc(line >= c.firstLine ? 10 : 1))
                    << "line " << line;
        // Hidden, or in the off half of its blink, the cell shows plain.
        expectCell(renderFrame(m, {true, false}), 7, 80, ' ', 10, 1);
        showCursor(m.text, false);
        expectCell(renderFrame(m), 7, 80, ' ', 10, 1);
    }
}

TEST_F(Renderer, ChartThroughBackgroundAndPaletteRecolouredBySwitching) {
    setChartMode(m);
    setPixel(m.chart, 10, 20, 1);
    setPixel(m.chart, 11, 20, 2);
    setPixel(m.chart, 319, 199, 3);
    struct Case {
        int background, palette;
        int colours[4];  // the PC colours of colour numbers 0 to 3
    };
    for (const Case c :
         {Case{0, 0, {0, 2, 4, 6}}, Case{1, 1, {1, 3, 5, 7}}, Case{14, 0, {14, 2, 4, 6}}}) {
        SCOPED_TRACE(c.background);
        setChartColours(m.chart, c.background, c.palette);
        const RgbImage image = renderFrame(m);
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                EXPECT_EQ(screenAt(image, 20 + dx, 40 + dy), pc(c.colours[1]));
                EXPECT_EQ(screenAt(image, 22 + dx, 40 + dy), pc(c.colours[2]));
                EXPECT_EQ(screenAt(image, 638 + dx, 398 + dy), pc(c.colours[3]));
                EXPECT_EQ(screenAt(image, 24 + dx, 40 + dy), pc(c.colours[0]));
            }
        // The border shows the background, as in the PC's graphics mode.
        EXPECT_EQ(image.at(0, 0), pc(c.colours[0]));
    }
}

}  // namespace
}  // namespace quorvale::testing
