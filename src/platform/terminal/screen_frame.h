#pragma once
// What the terminal should show: 80 x 25 character cells in PC colours (or
// 80 x 24 on a terminal of 24 rows), the cursor and the title. Built from the
// machine's text screen, or from its chart screen with each cell standing for
// 4 x 8 of the chart's pixels.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/chart_screen.h"
#include "platform/pc_text_screen.h"

namespace quorvale {

struct FrameCell {
    char32_t character = U' ';
    uint8_t foreground = 7;  // PC colour 0 to 15
    uint8_t background = 0;  // PC colour 0 to 15 (the chart's background may be bright)
    bool blink = false;
    bool operator==(const FrameCell&) const = default;
};

// A picture shown over the top rows in place of their cells: the chart, on
// a terminal that shows images.
struct FrameImage {
    std::string bytes;  // drawn with the terminal's cursor at the top left cell
    std::string erase;  // takes it off the terminal again (nothing where redrawn cells do)
    int rows = 0;       // text rows it covers, from the top
    uint64_t id = 0;    // tells one picture from the next
};

struct ScreenFrame {
    std::array<std::array<FrameCell, textColumns>, textRows> cells{};
    int rows = textRows;  // the rows shown, from the top: 25, or 24 on a terminal that short
    Cursor cursor;        // row and column from 1
    uint64_t bells = 0;
    uint8_t border = 0;                       // PC colour of the margin around the screen
    std::shared_ptr<const FrameImage> image;  // none on the text screen
    std::string title;                        // the terminal's title while the frame shows
};

// How a terminal draws the chart's pixels.
enum class ChartGlyphs {
    braille,     // 2 x 4 dots a cell, each dot 2 x 2 pixels
    halfBlocks,  // upper and lower half blocks, for fonts without braille (the Linux console)
    ascii,       // - | + * and the like, for a terminal without UTF-8
};

// How a terminal shows the PC's characters.
enum class TextGlyphs {
    unicode,  // each byte as the Unicode character its glyph shows
    ascii,    // each byte as the nearest ASCII character, for a terminal without UTF-8
};

// The text screen in 80 x rows cells (rows 25, or 24 where the terminal has
// no more). At 24 rows a blank row 25 is left out, else a blank row 1;
// when both hold text, row 1 is left out and its text (trimmed) returned in
// leftOut, so that it can be shown elsewhere.
ScreenFrame frameOfText(const PcTextScreen& screen, TextGlyphs glyphs = TextGlyphs::unicode,
                        int rows = textRows, std::string* leftOut = nullptr);
// The chart in 80 x rows cells (rows 25, or 24: then two neighbouring text
// rows, chosen where the least is drawn, share one row of cells).
ScreenFrame frameOfChart(const ChartScreen& chart, ChartGlyphs glyphs, int rows = textRows);

// The PC colour that a chart colour number (0 to 3) shows in.
int pcColourOfChart(const ChartScreen& chart, int colourNumber);

}  // namespace quorvale
