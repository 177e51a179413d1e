#pragma once
// What the terminal should show: 80 x 25 character cells in PC colours, and
// the cursor. Built from the machine's text screen, or from its chart screen
// with each cell standing for 4 x 8 of the chart's pixels.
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
    Cursor cursor;  // row and column from 1
    uint64_t bells = 0;
    std::shared_ptr<const FrameImage> image;  // none on the text screen
};

// How a terminal draws the chart's pixels.
enum class ChartGlyphs {
    braille,     // 2 x 4 dots a cell, each dot 2 x 2 pixels
    halfBlocks,  // upper and lower half blocks, for fonts without braille (the Linux console)
};

ScreenFrame frameOfText(const PcTextScreen& screen);
ScreenFrame frameOfChart(const ChartScreen& chart, ChartGlyphs glyphs);

// The PC colour that a chart colour number (0 to 3) shows in.
int pcColourOfChart(const ChartScreen& chart, int colourNumber);

}  // namespace quorvale
