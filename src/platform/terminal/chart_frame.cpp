// The chart in character cells: each terminal cell covers 4 x 8 pixels, so
// the 320 x 200 screen fills 80 x 25 cells and each of the chart's 8 x 8 text
// cells covers two terminal cells. The chart's text is written there as real
// characters: drawn as dots, an 8 x 8 glyph in 4 x 2 braille dots is no
// longer legible.

#include "platform/cp437.h"
#include "platform/pc_colours.h"
#include "platform/terminal/screen_frame.h"

namespace quorvale {

namespace {

constexpr int cellWidth = 4;   // pixels a terminal cell covers across
constexpr int cellHeight = 8;  // and down
constexpr char32_t fullBlock = U'\u2588';
constexpr char32_t upperHalf = U'\u2580';
constexpr char32_t lowerHalf = U'\u2584';
constexpr char32_t brailleBlank = U'\u2800';

// Which pixels of a terminal cell count: all of them, or those that are not
// part of the character written over the cell.
struct PixelFilter {
    const Glyph8* glyph = nullptr;  // the text cell's glyph, or none
    int glyphColour = 0;
    int textX0 = 0, textY0 = 0;  // the text cell's top left pixel
};

int pixelAt(const ChartScreen& chart, const PixelFilter& filter, int x, int y) {
    const int colour = chart.pixels[y][x];
    if (colour == 0 || filter.glyph == nullptr) return colour;
    const bool inGlyph = ((*filter.glyph)[y - filter.textY0] & (0x80 >> (x - filter.textX0))) != 0;
    return inGlyph && colour == filter.glyphColour ? 0 : colour;
}

// Of the colours drawn in a region, the one with the fewest pixels: where
// the curve crosses a grid line the cell takes the curve's colour, so the
// curve stays unbroken. 0 when nothing is drawn.
int colourOfRegion(const std::array<int, 4>& counts) {
    int best = 0;
    for (int colour = 1; colour <= 3; ++colour)
        if (counts[colour] > 0 && (best == 0 || counts[colour] < counts[best])) best = colour;
    return best;
}

FrameCell brailleCell(const ChartScreen& chart, const PixelFilter& filter, int x0, int y0) {
    // Dot bits of U+2800: 1, 2, 3, 7 down the left column, 4, 5, 6, 8 down the right.
    constexpr int dotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    std::array<int, 4> counts{};
    int dots = 0;
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x) {
            const int colour = pixelAt(chart, filter, x0 + x, y0 + y);
            ++counts[colour];
            if (colour != 0) dots |= dotBit[y / 2][x / 2];
        }
    const auto background = static_cast<uint8_t>(pcColourOfChart(chart, 0));
    const int colour = colourOfRegion(counts);
    if (colour == 0) return FrameCell{U' ', background, background, false};
    const char32_t character = counts[0] == 0 && counts[colour] == cellWidth * cellHeight
                                   ? fullBlock
                                   : brailleBlank + dots;
    return FrameCell{character, static_cast<uint8_t>(pcColourOfChart(chart, colour)), background,
                     false};
}

FrameCell halfBlockCell(const ChartScreen& chart, const PixelFilter& filter, int x0, int y0) {
    std::array<int, 4> top{}, bottom{};
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
            ++(y < cellHeight / 2 ? top : bottom)[pixelAt(chart, filter, x0 + x, y0 + y)];
    const int topColour = colourOfRegion(top), bottomColour = colourOfRegion(bottom);
    const auto pc = [&](int colour) {
        return static_cast<uint8_t>(pcColourOfChart(chart, colour));
    };
    if (topColour == 0 && bottomColour == 0) return FrameCell{U' ', pc(0), pc(0), false};
    if (bottomColour == 0) return FrameCell{upperHalf, pc(topColour), pc(0), false};
    if (topColour == 0) return FrameCell{lowerHalf, pc(bottomColour), pc(0), false};
    if (topColour == bottomColour) return FrameCell{fullBlock, pc(topColour), pc(0), false};
    // Two colours: the lower one shows through as the cell's background.
    return FrameCell{upperHalf, pc(topColour), pc(bottomColour), false};
}

// The colour a text cell's character is drawn in, or 0 when the cell no
// longer shows it (blank, drawn in the background colour, or mostly drawn over).
int glyphColourOf(const ChartScreen& chart, int textRow, int textColumn) {
    const uint8_t character = chart.text[textRow][textColumn];
    if (character == ' ' || character == 0) return 0;
    const Glyph8& glyph = chartGlyph(character);
    // Colours on the glyph's pixels and around them.
    std::array<int, 4> on{}, off{};
    int onPixels = 0;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int colour = chart.pixels[8 * textRow + y][8 * textColumn + x];
            if (glyph[y] & (0x80 >> x)) {
                ++onPixels;
                ++on[colour];
            } else {
                ++off[colour];
            }
        }
    const int offPixels = 64 - onPixels;
    // Legible: most of the glyph in one colour, most of the rest not in it.
    for (int colour = 1; colour <= 3; ++colour)
        if (2 * on[colour] > onPixels && 2 * off[colour] <= offPixels) return colour;
    return 0;
}

}  // namespace

int pcColourOfChart(const ChartScreen& chart, int colourNumber) {
    return chartPcColour(chart, colourNumber);
}

ScreenFrame frameOfChart(const ChartScreen& chart, ChartGlyphs glyphs) {
    ScreenFrame frame;
    frame.cursor.visible = false;  // the graphics screen shows no cursor
    for (int r = 0; r < textRows; ++r)
        for (int tc = 0; tc < chartTextColumns; ++tc) {
            const int glyphColour = glyphColourOf(chart, r, tc);
            PixelFilter filter;
            if (glyphColour != 0) {
                filter = PixelFilter{&chartGlyph(chart.text[r][tc]), glyphColour, 8 * tc, 8 * r};
            }
            for (int half = 0; half < 2; ++half) {
                const int c = 2 * tc + half;
                FrameCell& cell = frame.cells[r][c];
                if (glyphColour != 0 && half == 0) {
                    // The character in the left one of its two cells; the
                    // right one keeps whatever else is drawn there.
                    cell = FrameCell{cp437ToUnicode(chart.text[r][tc]),
                                     static_cast<uint8_t>(pcColourOfChart(chart, glyphColour)),
                                     static_cast<uint8_t>(pcColourOfChart(chart, 0)), false};
                    continue;
                }
                cell = glyphs == ChartGlyphs::braille
                           ? brailleCell(chart, filter, c * cellWidth, r * cellHeight)
                           : halfBlockCell(chart, filter, c * cellWidth, r * cellHeight);
            }
        }
    return frame;
}

}  // namespace quorvale
