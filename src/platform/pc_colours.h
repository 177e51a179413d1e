#pragma once
// The PC's sixteen colours as RGB, and the four colour numbers of the chart
// screen as the PC colours they show through its background and palette.
#include <array>
#include <cstdint>

#include "platform/chart_screen.h"

namespace quorvale {

struct Rgb {
    uint8_t red = 0, green = 0, blue = 0;
    auto operator<=>(const Rgb&) const = default;
};

// The one table of the PC's colours: the terminal, the window and the
// pictures all show these.
inline constexpr std::array<Rgb, 16> pcColours{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// Palette 0: green, red, brown; palette 1: cyan, magenta and light grey. The
// low-intensity set is the one a colour graphics adapter shows with the blue
// background the chart uses, and the terminal frontend shows the same.
inline constexpr std::array<std::array<uint8_t, 3>, 2> chartPaletteColours{{{2, 4, 6}, {3, 5, 7}}};

// The PC colour (0 to 15) that a chart colour number shows; 0 is the background.
constexpr int chartPcColour(const ChartScreen& c, int colourNumber) {
    colourNumber &= 3;
    if (colourNumber == 0) return c.background & 15;
    return chartPaletteColours[c.palette & 1][colourNumber - 1];
}

}  // namespace quorvale
