#pragma once
// The PC's sixteen colours as a terminal shows them: exact RGB where it has
// direct colour, the nearest of the xterm 256-colour palette, or the ANSI
// colours, whose order differs from the PC's (PC 1 is blue, ANSI 1 red).
#include <array>
#include <cstdint>
#include <string>

#include "platform/pc_colours.h"

namespace quorvale {

enum class ColourDepth {
    direct,  // 24-bit RGB
    palette256,
    ansi16,  // bright colours as SGR 90 to 97 and 100 to 107
    ansi8,   // bright foregrounds as bold; backgrounds lose their brightness
};

// The ANSI colour number (0 to 15) of a PC colour.
int ansiColourOf(int pcColour);
// The nearest colour among 16 to 255 of the xterm palette (0 to 15 are left
// out: every terminal theme sets those as it likes).
int nearest256(Rgb colour);

// Appends the SGR parameters (no ESC [ and no final m) that select a PC
// colour as foreground or background. In ansi8 the foreground's brightness
// is left to the caller, who sets bold.
void appendForeground(std::string& out, ColourDepth depth, int pcColour);
void appendBackground(std::string& out, ColourDepth depth, int pcColour);

}  // namespace quorvale
