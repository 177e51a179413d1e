/*
 * Drawing changes the model in memory and raises its revision, by which a change can be noticed;
 * moving the cursor alone does not. Pixel coordinates count from 0, text rows and columns from 1.
 */
#include "platform/chart_screen.h"

#include <algorithm>
#include <cstdlib>

namespace quorvale {

// Background and palette stay as they were.
void clearChart(ChartScreen& c) {
    for (auto& row : c.pixels) row.fill(0);
    for (auto& row : c.text) row.fill(' ');
    c.cursorRow = 1;
    c.cursorColumn = 1;
    ++c.revision;
}

void setChartColours(ChartScreen& c, int background, int palette) {
    c.background = std::clamp(background, 0, 15);
    c.palette = palette & 1;
    ++c.revision;
}

void setPixel(ChartScreen& c, int x, int y, int colour) {
    if (x < 0 || x >= chartWidth || y < 0 || y >= chartHeight) return;
    c.pixels[y][x] = static_cast<uint8_t>(colour & 3);
    ++c.revision;
}

void drawLine(ChartScreen& c, int x1, int y1, int x2, int y2, int colour) {
    // Bresenham's line, both end points included.
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // err weighs the next step in x against one in y; both tests use the same e2, so a step can be
    // diagonal. From (0,0) to (3,1) the points are (0,0), (1,0), (2,1), (3,1).
    int err = dx + dy;
    for (;;) {
        setPixel(c, x1, y1, colour);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void moveChartCursor(ChartScreen& c, int row, int column) {
    c.cursorRow = std::clamp(row, 1, chartTextRows);
    c.cursorColumn = std::clamp(column, 1, chartTextColumns);
}

void writeChartText(ChartScreen& c, std::string_view text, int colour) {
    for (char ch : text) {
        // The wrap waits for the next character, so column 41 is a valid resting state. On the
        // last row nothing scrolls: writing starts again at column 1 over the old text.
        if (c.cursorColumn > chartTextColumns) {
            c.cursorColumn = 1;
            if (c.cursorRow < chartTextRows) ++c.cursorRow;
        }
        const auto character = static_cast<uint8_t>(ch);
        const Glyph8& glyph = chartGlyph(character);
        const int x0 = 8 * (c.cursorColumn - 1), y0 = 8 * (c.cursorRow - 1);
        for (int dy = 0; dy < 8; ++dy)
            for (int dx = 0; dx < 8; ++dx)
                c.pixels[y0 + dy][x0 + dx] = (glyph[dy] & (0x80 >> dx)) ? colour & 3 : 0;
        c.text[c.cursorRow - 1][c.cursorColumn - 1] = character;
        ++c.cursorColumn;
    }
    ++c.revision;
}

}  // namespace quorvale
