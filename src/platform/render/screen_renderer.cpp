#include "platform/render/screen_renderer.h"

#include <algorithm>

#include "platform/fonts.h"

namespace quorvale {

namespace {

class Painter {
  public:
    explicit Painter(RgbImage& image) : image_(image) {}
    void fill(int colour) {
        const Rgb& c = pcColours[colour & 15];
        for (std::size_t i = 0; i < image_.rgb.size(); i += 3) {
            image_.rgb[i] = c.red;
            image_.rgb[i + 1] = c.green;
            image_.rgb[i + 2] = c.blue;
        }
    }
    // A point of the 640 x 400 screen, inside the border.
    void set(int x, int y, int colour) {
        const Rgb& c = pcColours[colour & 15];
        const auto i = (static_cast<std::size_t>(y + borderHeight) * frameWidth +
                        static_cast<std::size_t>(x + borderWidth)) *
                       3;
        image_.rgb[i] = c.red;
        image_.rgb[i + 1] = c.green;
        image_.rgb[i + 2] = c.blue;
    }

  private:
    RgbImage& image_;
};

void drawTextScreen(const PcTextScreen& s, BlinkPhase phase, Painter& paint) {
    for (int row = 0; row < textRows; ++row) {
        for (int column = 0; column < textColumns; ++column) {
            const TextCell& cell = s.cells[row][column];
            const Glyph16& glyph = textGlyph(cell.character);
            // A blinking character in its off half shows only its background.
            const bool shown = cell.foreground < 16 || phase.characters;
            const int x0 = column * textCellWidth, y0 = row * textCellHeight;
            for (int line = 0; line < textCellHeight; ++line) {
                const uint8_t bits = shown ? glyph[line] : 0;
                for (int dot = 0; dot < textCellWidth; ++dot) {
                    const bool ink = (bits & (0x80 >> dot)) != 0;
                    paint.set(x0 + dot, y0 + line,
                              ink ? cell.foreground & 15 : cell.background & 7);
                }
            }
        }
    }
    if (!s.cursor.visible || !phase.cursor) return;
    // Column 81 is the place after a write that filled the row: the PC showed
    // the cursor on column 80 until the next character wrapped.
    const int row = std::clamp(s.cursor.row, 1, textRows) - 1;
    const int column = std::clamp(s.cursor.column, 1, textColumns) - 1;
    // The cursor takes the colour of the character under it, as the PC's did.
    const int colour = s.cells[row][column].foreground & 15;
    const CursorLines lines = cursorLines(s.cursor.topScanLine);
    for (int line = lines.first; line <= lines.last; ++line)
        for (int dot = 0; dot < textCellWidth; ++dot)
            paint.set(column * textCellWidth + dot, row * textCellHeight + line, colour);
}

void drawChart(const ChartScreen& c, Painter& paint) {
    std::array<int, 4> colours{};
    for (int n = 0; n < 4; ++n) colours[n] = chartPcColour(c, n);
    for (int y = 0; y < chartHeight; ++y)
        for (int x = 0; x < chartWidth; ++x) {
            const int colour = colours[c.pixels[y][x] & 3];
            paint.set(2 * x, 2 * y, colour);
            paint.set(2 * x + 1, 2 * y, colour);
            paint.set(2 * x, 2 * y + 1, colour);
            paint.set(2 * x + 1, 2 * y + 1, colour);
        }
}

}  // namespace

CursorLines cursorLines(int topScanLine) {
    return {2 * std::clamp(topScanLine, 0, 7), textCellHeight - 1};
}

void renderFrame(const Machine& m, BlinkPhase phase, RgbImage& out) {
    out.width = frameWidth;
    out.height = frameHeight;
    out.rgb.resize(static_cast<std::size_t>(frameWidth) * frameHeight * 3);
    Painter paint(out);
    if (m.mode == DisplayMode::chart) {
        // In graphics mode the PC's colour select register set the background
        // and the border together.
        paint.fill(m.chart.background);
        drawChart(m.chart, paint);
    } else {
        paint.fill(m.text.border);
        drawTextScreen(m.text, phase, paint);
    }
}

RgbImage renderFrame(const Machine& m, BlinkPhase phase) {
    RgbImage image;
    renderFrame(m, phase, image);
    return image;
}

}  // namespace quorvale
