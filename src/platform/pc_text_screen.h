#pragma once
// The PC's 80 x 25 text screen as a model in memory. It is the truth: every
// frontend only shows it, and the field editor reads its text back from it.
#include <array>
#include <cstdint>
#include <string_view>

namespace quorvale {

inline constexpr int textRows = 25;
inline constexpr int textColumns = 80;

// Top scan lines of the cursor shapes the program uses (the bottom line stays
// at the bottom of the cell).
namespace CursorShape {
inline constexpr int normal = 6;  // the two-line underline
inline constexpr int insert = 1;  // a block nearly as tall as the cell
inline constexpr int large = 4;   // the lower half of the cell
}  // namespace CursorShape

struct TextCell {
    uint8_t character = ' ';
    uint8_t foreground = 7;  // 0 to 31; 16 to 31 blink
    uint8_t background = 0;  // 0 to 7
    bool operator==(const TextCell&) const = default;
};

struct Cursor {
    int row = 1;     // 1 to 25
    int column = 1;  // 1 to 80
    bool visible = true;
    int topScanLine = CursorShape::normal;
    bool operator==(const Cursor&) const = default;
};

struct PcTextScreen {
    std::array<std::array<TextCell, textColumns>, textRows> cells{};
    uint8_t foreground = 7;
    uint8_t background = 0;
    uint8_t border = 0;
    Cursor cursor;
    uint64_t bells = 0;     // bells sounded since the machine started
    uint64_t revision = 0;  // counts changes, so a frontend can tell the screen moved on
};

void setColour(PcTextScreen& s, int foreground, int background);
void setBorder(PcTextScreen& s, int border);
void clearScreen(PcTextScreen& s);
void moveCursor(PcTextScreen& s, int row, int column);
// Writes text at the cursor; the cursor then stands after it. Text reaching
// past column 80 goes on at column 1 of the next row.
void writeText(PcTextScreen& s, std::string_view text);
// Writes blanks up to the given column (nothing when the cursor is already there or beyond).
void tabTo(PcTextScreen& s, int column);
// The next row, column 1. A line end on row 24 scrolls rows 1 to 24 up by
// one; row 25 never scrolls.
void endLine(PcTextScreen& s);
uint8_t characterAt(const PcTextScreen& s, int row, int column);
void showCursor(PcTextScreen& s, bool visible);
void setCursorShape(PcTextScreen& s, int topScanLine);
void soundBell(PcTextScreen& s);

}  // namespace quorvale
