#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/chart_screen.h"

namespace quorvale {
namespace {

template <typename Glyph>
bool isEmpty(const Glyph& g) {
    return std::all_of(g.begin(), g.end(), [](uint8_t row) { return row == 0; });
}

template <typename Glyph>
bool isFull(const Glyph& g) {
    return std::all_of(g.begin(), g.end(), [](uint8_t row) { return row == 0xFF; });
}

template <typename Glyph>
void expectSameOnEveryRow(const Glyph& g) {
    EXPECT_NE(g.front(), 0);
    EXPECT_TRUE(std::all_of(g.begin(), g.end(), [&](uint8_t row) { return row == g.front(); }));
}

// The checks both fonts must pass, whatever their cell height.
template <typename Glyph>
void expectPcShapes(const Glyph& (*glyph)(uint8_t)) {
    EXPECT_FALSE(isEmpty(glyph('A')));
    EXPECT_NE(glyph('A'), glyph('B'));
    EXPECT_NE(glyph('a'), glyph('A'));
    EXPECT_TRUE(isEmpty(glyph(' ')));
    EXPECT_TRUE(isEmpty(glyph(0)));
    EXPECT_TRUE(isFull(glyph(0xDB)));  // full block
    // The lower and the upper half block share no pixel and together fill the cell.
    const Glyph& lower = glyph(0xDC);
    const Glyph& upper = glyph(0xDF);
    EXPECT_FALSE(isEmpty(lower));
    EXPECT_FALSE(isEmpty(upper));
    for (std::size_t r = 0; r < lower.size(); ++r) EXPECT_EQ(lower[r] ^ upper[r], 0xFF) << r;
    EXPECT_EQ(lower.back(), 0xFF);
    EXPECT_EQ(upper.front(), 0xFF);
    // Box drawing: the horizontal line is one full row, the vertical line the
    // same stroke on every row.
    const Glyph& horizontal = glyph(0xC4);
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0xFF), 1);
    EXPECT_EQ(std::count(horizontal.begin(), horizontal.end(), 0x00),
              static_cast<long>(horizontal.size()) - 1);
    expectSameOnEveryRow(glyph(0xB3));
    // The PC symbols below the blank are drawn too.
    for (uint8_t symbol : {1, 3, 4, 16, 24, 30})
        EXPECT_FALSE(isEmpty(glyph(symbol))) << int(symbol);
}

// The chart font stands in an order of its own: its glyphs must have been
// found by the characters they show, not by position (the half blocks and the
// symbols lie elsewhere in it, or only in the font that fills in).
TEST(Fonts, ChartGlyphsAreThePcCharacters) { expectPcShapes<Glyph8>(chartGlyph); }

// The VGA 8 x 8 console font draws the double box lines as single ones; the
// text font has them: two full rows, and two strokes on every row.
TEST(Fonts, TextGlyphsAreThePcCharacters) {
    expectPcShapes<Glyph16>(textGlyph);
    const Glyph16& doubleHorizontal = textGlyph(0xCD);
    EXPECT_EQ(std::count(doubleHorizontal.begin(), doubleHorizontal.end(), 0xFF), 2);
    EXPECT_EQ(std::count(doubleHorizontal.begin(), doubleHorizontal.end(), 0x00), 14);
    expectSameOnEveryRow(textGlyph(0xBA));
    EXPECT_NE(textGlyph(0xBA), textGlyph(0xB3));
}

// Writing on the chart draws the built-in glyph into the pixels.
TEST(Fonts, ChartTextDrawsTheGlyph) {
    ChartScreen chart;
    moveChartCursor(chart, 2, 3);
    writeChartText(chart, "A", 3);
    const Glyph8& a = chartGlyph('A');
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx)
            EXPECT_EQ(chart.pixels[8 + dy][16 + dx], (a[dy] & (0x80 >> dx)) ? 3 : 0) << dx << dy;
}

}  // namespace
}  // namespace quorvale
