// The chart in character cells: each terminal cell covers 4 x 8 pixels, so
// the 320 x 200 screen fills 80 x 25 cells (in 24 rows, two neighbouring
// text rows share a row of cells, of 4 x 16 pixels) and each of the chart's
// 8 x 8 text cells covers two terminal cells. The chart's text is written there as real
// characters: drawn as dots, an 8 x 8 glyph in 4 x 2 braille dots is no
// longer legible. Each run of text is written without the blank cell that
// every character's second half would leave, centred on the cells the run
// covers, so that it reads as words and numbers.

#include <algorithm>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc_colours.h"
#include "platform/terminal/ascii_glyphs.h"
#include "platform/terminal/screen_frame.h"

namespace quorvale {

namespace {

constexpr int cellWidth = 4;   // pixels a terminal cell covers across
constexpr int cellHeight = 8;  // and down, where each text row has a row of cells
constexpr char32_t fullBlock = U'\u2588';
constexpr char32_t upperHalf = U'\u2580';
constexpr char32_t lowerHalf = U'\u2584';
constexpr char32_t brailleBlank = U'\u2800';

using GlyphColours = std::array<std::array<int, chartTextColumns>, chartTextRows>;

// The pixel's colour, or 0 where it belongs to a character that is written
// as text.
int pixelAt(const ChartScreen& chart, const GlyphColours& glyphColours, int x, int y) {
    const int colour = chart.pixels[y][x];
    const int glyphColour = glyphColours[y / 8][x / 8];
    if (colour == 0 || glyphColour == 0 || colour != glyphColour) return colour;
    const Glyph8& glyph = chartGlyph(chart.text[y / 8][x / 8]);
    return (glyph[y % 8] & (0x80 >> (x % 8))) != 0 ? 0 : colour;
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

// The pixels a terminal cell covers: 4 across from x0, height (8, or 16
// where two text rows share the cell) down from y0.
struct Region {
    int x0, y0, height;
};

FrameCell brailleCell(const ChartScreen& chart, const GlyphColours& g, Region at) {
    // Dot bits of U+2800: 1, 2, 3, 7 down the left column, 4, 5, 6, 8 down the right.
    constexpr int dotBit[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    std::array<int, 4> counts{};
    int dots = 0;
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < cellWidth; ++x) {
            const int colour = pixelAt(chart, g, at.x0 + x, at.y0 + y);
            ++counts[colour];
            if (colour != 0) dots |= dotBit[y * 4 / at.height][x / 2];
        }
    const auto background = static_cast<uint8_t>(pcColourOfChart(chart, 0));
    const int colour = colourOfRegion(counts);
    if (colour == 0) return FrameCell{U' ', background, background, false};
    const char32_t character =
        counts[0] == 0 && counts[colour] == cellWidth * at.height ? fullBlock : brailleBlank + dots;
    return FrameCell{character, static_cast<uint8_t>(pcColourOfChart(chart, colour)), background,
                     false};
}

FrameCell halfBlockCell(const ChartScreen& chart, const GlyphColours& g, Region at) {
    std::array<int, 4> top{}, bottom{};
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < cellWidth; ++x)
            ++(2 * y < at.height ? top : bottom)[pixelAt(chart, g, at.x0 + x, at.y0 + y)];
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

// In ASCII: a line across as -, one down as |, where they cross +, a solid
// cell #, and the curve's points as ' - or . by their height in the cell.
FrameCell asciiCell(const ChartScreen& chart, const GlyphColours& g, Region at) {
    std::array<int, 4> counts{};
    std::array<int, 16> rowPixels{};
    std::array<int, cellWidth> columnPixels{};
    int drawn = 0, heightSum = 0;
    for (int y = 0; y < at.height; ++y)
        for (int x = 0; x < cellWidth; ++x) {
            const int colour = pixelAt(chart, g, at.x0 + x, at.y0 + y);
            ++counts[colour];
            if (colour == 0) continue;
            ++drawn;
            ++rowPixels[y];
            ++columnPixels[x];
            heightSum += y;
        }
    const auto background = static_cast<uint8_t>(pcColourOfChart(chart, 0));
    const int colour = colourOfRegion(counts);
    if (colour == 0) return FrameCell{U' ', background, background, false};
    const bool across = *std::max_element(rowPixels.begin(), rowPixels.end()) == cellWidth;
    const bool down = std::any_of(columnPixels.begin(), columnPixels.end(),
                                  [&](int n) { return 2 * n >= at.height; });
    char32_t character = '#';
    if (drawn < cellWidth * at.height) {
        if (across && down) {
            character = '+';
        } else if (across) {
            character = '-';
        } else if (down) {
            character = '|';
        } else {
            const int third = 3 * heightSum / (drawn * at.height);  // 0 top, 1 middle, 2 bottom
            character = third == 0 ? '\'' : third == 1 ? '-' : '.';
        }
    }
    return FrameCell{character, static_cast<uint8_t>(pcColourOfChart(chart, colour)), background,
                     false};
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

// For a screen of 24 rows: the text row that shares its row of cells with
// the next one. The pair holds the least text, then has one row as nearly
// empty as can be (the other is then shown whole, only squeezed), then the
// fewest pixels.
int sharedTextRow(const ChartScreen& chart, const GlyphColours& g) {
    std::array<long, chartTextRows> characters{}, pixels{};
    for (int r = 0; r < chartTextRows; ++r) {
        for (int c = 0; c < chartTextColumns; ++c)
            if (g[r][c] != 0) ++characters[r];
        for (int y = 8 * r; y < 8 * r + 8; ++y)
            for (int x = 0; x < chartWidth; ++x)
                if (chart.pixels[y][x] != 0) ++pixels[r];
    }
    const auto cost = [&](int r) {
        constexpr long rowPixels = 8L * chartWidth;
        return (characters[r] + characters[r + 1]) * rowPixels * rowPixels * 4 +
               std::min(pixels[r], pixels[r + 1]) * rowPixels * 2 + pixels[r] + pixels[r + 1];
    };
    int best = 0;
    for (int r = 1; r + 1 < chartTextRows; ++r)
        if (cost(r) < cost(best)) best = r;
    return best;
}

// Writes each run of legible characters (separated by at most one blank) in
// contiguous cells, centred on the cells the run's text cells cover.
void writeTextRuns(const ChartScreen& chart, const GlyphColours& g, int textRow, bool ascii,
                   std::array<FrameCell, textColumns>& cells) {
    const auto blank = [&](int c) {
        const uint8_t character = chart.text[textRow][c];
        return g[textRow][c] == 0 && (character == ' ' || character == 0);
    };
    const auto background = static_cast<uint8_t>(pcColourOfChart(chart, 0));
    for (int first = 0; first < chartTextColumns;) {
        if (g[textRow][first] == 0) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < chartTextColumns &&
               (g[textRow][last + 1] != 0 ||
                (last + 2 < chartTextColumns && blank(last + 1) && g[textRow][last + 2] != 0)))
            ++last;
        const int length = last - first + 1;
        const int start = 2 * first + length / 2;
        for (int i = 0; i < length; ++i) {
            const int c = first + i;
            if (g[textRow][c] == 0) continue;  // a blank between words: what is drawn there stays
            const uint8_t character = chart.text[textRow][c];
            cells[start + i] = FrameCell{
                ascii ? static_cast<char32_t>(asciiOfCp437(character)) : cp437ToUnicode(character),
                static_cast<uint8_t>(pcColourOfChart(chart, g[textRow][c])), background, false};
        }
        first = last + 1;
    }
}

}  // namespace

int pcColourOfChart(const ChartScreen& chart, int colourNumber) {
    return chartPcColour(chart, colourNumber);
}

ScreenFrame frameOfChart(const ChartScreen& chart, ChartGlyphs glyphs, int rows) {
    ScreenFrame frame;
    frame.cursor.visible = false;  // the graphics screen shows no cursor
    // On the PC the chart's background colour fills the border too.
    frame.border = static_cast<uint8_t>(pcColourOfChart(chart, 0));
    GlyphColours g{};
    for (int r = 0; r < chartTextRows; ++r)
        for (int c = 0; c < chartTextColumns; ++c) g[r][c] = glyphColourOf(chart, r, c);

    frame.rows = std::min(rows, textRows);
    const int shared = frame.rows < textRows ? sharedTextRow(chart, g) : textRows;
    for (int r = 0; r < frame.rows; ++r) {
        // Text rows before the shared one have their own row of cells, the
        // shared one and the next one row `shared`, those after it one row up.
        const int textRow = r <= shared ? r : r + 1;
        const Region rowRegion{0, 8 * textRow, r == shared ? 2 * cellHeight : cellHeight};
        for (int c = 0; c < textColumns; ++c) {
            Region at = rowRegion;
            at.x0 = c * cellWidth;
            FrameCell& cell = frame.cells[r][c];
            switch (glyphs) {
                case ChartGlyphs::braille:
                    cell = brailleCell(chart, g, at);
                    break;
                case ChartGlyphs::halfBlocks:
                    cell = halfBlockCell(chart, g, at);
                    break;
                case ChartGlyphs::ascii:
                    cell = asciiCell(chart, g, at);
                    break;
            }
        }
        const bool ascii = glyphs == ChartGlyphs::ascii;
        writeTextRuns(chart, g, textRow, ascii, frame.cells[r]);
        if (r == shared) writeTextRuns(chart, g, textRow + 1, ascii, frame.cells[r]);
    }
    return frame;
}

}  // namespace quorvale
