/*
 * Turns a PC colour number into SGR parameters at the end of the caller's string. Foreground and
 * background share one routine, which takes the RGB value as it is, searches the 256-colour
 * palette for it, or reorders the number for ANSI. Nothing is kept between calls, so the palette
 * search runs anew each time.
 */
#include "platform/terminal/terminal_colours.h"

namespace quorvale {

namespace {

// PC order: black, blue, green, cyan, red, magenta, brown, grey; ANSI order:
// black, red, green, yellow, blue, magenta, cyan, white.
constexpr std::array<int, 8> ansiOfPc{0, 4, 2, 6, 1, 5, 3, 7};

// The six levels of each channel in the xterm colour cube.
constexpr std::array<int, 6> cubeLevels{0, 95, 135, 175, 215, 255};

// Squared distance: the root would not change which colour is nearest.
int distance(Rgb a, int r, int g, int b) {
    const int dr = a.red - r, dg = a.green - g, db = a.blue - b;
    return dr * dr + dg * dg + db * db;
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

void appendColour(std::string& out, ColourDepth depth, int pcColour, bool background) {
    // Keeps the table index within 0 to 15, whatever number comes in.
    pcColour &= 15;
    switch (depth) {
        case ColourDepth::direct: {
            const Rgb c = pcColours[pcColour];
            out += background ? "48;2;" : "38;2;";
            appendNumber(out, c.red);
            out += ';';
            appendNumber(out, c.green);
            out += ';';
            appendNumber(out, c.blue);
            return;
        }
        case ColourDepth::palette256:
            out += background ? "48;5;" : "38;5;";
            appendNumber(out, nearest256(pcColours[pcColour]));
            return;
        case ColourDepth::ansi16: {
            const int ansi = ansiColourOf(pcColour);
            // Bright colours have their own base, so only the low three bits are added: PC 9 is
            // ANSI 12, giving 94 as foreground and 104 as background.
            const int base = ansi < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
            appendNumber(out, base + (ansi & 7));
            return;
        }
        case ColourDepth::ansi8:
            appendNumber(out, (background ? 40 : 30) + (ansiColourOf(pcColour) & 7));
            return;
    }
}

}  // namespace

int ansiColourOf(int pcColour) {
    pcColour &= 15;
    // Only the hue is reordered; bit 3, the brightness, carries over: PC 12 becomes 1 + 8 = 9.
    return ansiOfPc[pcColour & 7] + (pcColour & 8);
}

int nearest256(Rgb colour) {
    int best = 16, bestDistance = distance(colour, 0, 0, 0);
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b) {
                const int d = distance(colour, cubeLevels[r], cubeLevels[g], cubeLevels[b]);
                // Strictly nearer, so on a tie the earlier entry stays, and a cube colour wins
                // over an equal grey.
                if (d < bestDistance) {
                    bestDistance = d;
                    best = 16 + 36 * r + 6 * g + b;
                }
            }
    // The grey ramp, 8 to 238 in steps of 10, can beat the cube: for 170, 170, 170 the cube's 175
    // is 75 away, grey 168 only 12, so 248 is returned.
    for (int i = 0; i < 24; ++i) {
        const int level = 8 + 10 * i;
        const int d = distance(colour, level, level, level);
        if (d < bestDistance) {
            bestDistance = d;
            best = 232 + i;
        }
    }
    return best;
}

void appendForeground(std::string& out, ColourDepth depth, int pcColour) {
    appendColour(out, depth, pcColour, false);
}

void appendBackground(std::string& out, ColourDepth depth, int pcColour) {
    appendColour(out, depth, pcColour, true);
}

}  // namespace quorvale
