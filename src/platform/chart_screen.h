#pragma once
// The PC's 320 x 200 four-colour graphics screen as a model in memory. It
// keeps colour numbers 0 to 3, not RGB, so a change of background or palette
// recolours everything already drawn, as the PC did.
#include <array>
#include <cstdint>
#include <string_view>

namespace quorvale {

inline constexpr int chartWidth = 320;
inline constexpr int chartHeight = 200;
inline constexpr int chartTextRows = 25;
inline constexpr int chartTextColumns = 40;

struct ChartScreen {
    std::array<std::array<uint8_t, chartWidth>, chartHeight> pixels{};
    // The character written in each 8 x 8 cell (a blank where none was), so
    // that a terminal can show the chart's text as real characters.
    std::array<std::array<uint8_t, chartTextColumns>, chartTextRows> text{};
    int background = 0;  // any of the 16 text colours
    int palette = 0;     // 0: green, red, brown; 1: cyan, magenta, white
    int cursorRow = 1;
    int cursorColumn = 1;
    uint64_t revision = 0;
};

// The 8 x 8 glyph of a code page 437 character: eight rows, the top bit the left pixel.
using Glyph8 = std::array<uint8_t, 8>;
const Glyph8& chartGlyph(uint8_t character);

void clearChart(ChartScreen& c);
void setChartColours(ChartScreen& c, int background, int palette);
// A point off the screen is ignored.
void setPixel(ChartScreen& c, int x, int y, int colour);
void drawLine(ChartScreen& c, int x1, int y1, int x2, int y2, int colour = 3);
void moveChartCursor(ChartScreen& c, int row, int column);
// Writes text in the 8 x 8 cells from the cursor on; each character fills its
// whole cell (background, then the glyph in the given colour).
void writeChartText(ChartScreen& c, std::string_view text, int colour = 3);

}  // namespace quorvale
