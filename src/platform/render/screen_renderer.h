#pragma once
// The one picture of the machine's display, shared by the window and the PNG
// snapshots: the 80 x 25 text screen as 640 x 400 pixels (8 x 16 cells), or
// the 320 x 200 chart with every pixel doubled to the same 640 x 400, framed
// by the border colour.
#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "platform/pc_colours.h"

namespace quorvale {

inline constexpr int screenWidth = 640;
inline constexpr int screenHeight = 400;
// The border: wide enough that the frame, shown 4:3 as the PC's monitor
// showed its 640 x 400 picture, keeps the overscan a monitor left around it.
inline constexpr int borderWidth = 32;
inline constexpr int borderHeight = 20;
inline constexpr int frameWidth = screenWidth + 2 * borderWidth;     // 704
inline constexpr int frameHeight = screenHeight + 2 * borderHeight;  // 440
inline constexpr int textCellWidth = 8;
inline constexpr int textCellHeight = 16;

// Which half of the blink cycles the picture shows. Blinking characters and
// the cursor are both drawn in the "on" half; the snapshots use that.
struct BlinkPhase {
    bool characters = true;  // foregrounds 16 to 31 visible
    bool cursor = true;
};

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // rows top to bottom, three bytes a pixel

    Rgb at(int x, int y) const {
        const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    bool operator==(const RgbImage&) const = default;
};

// The scan lines (0 to 15 of a 16-line cell) the cursor covers: from its top
// scan line, counted on the PC's 8-line cell and doubled here, to the bottom.
struct CursorLines {
    int first;
    int last;
};
CursorLines cursorLines(int topScanLine);

// Draws the frame into an image, reusing its storage.
void renderFrame(const Machine& m, BlinkPhase phase, RgbImage& out);
RgbImage renderFrame(const Machine& m, BlinkPhase phase = {});

}  // namespace quorvale
