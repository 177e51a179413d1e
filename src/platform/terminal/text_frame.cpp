#include <algorithm>

#include "platform/cp437.h"
#include "platform/terminal/ascii_glyphs.h"
#include "platform/terminal/screen_frame.h"
#include "text/utf8.h"

namespace quorvale {

namespace {

// A row that shows nothing: blanks only, and not the cursor's row.
bool rowIsBlank(const ScreenFrame& frame, int row) {
    const auto& cells = frame.cells[row - 1];
    const bool blanks = std::all_of(cells.begin(), cells.end(), [](const FrameCell& c) {
        return c.character == U' ' || c.character == U'\u00A0';
    });
    return blanks && !(frame.cursor.visible && frame.cursor.row == row);
}

std::string textOfRow(const PcTextScreen& screen, int row, TextGlyphs glyphs) {
    std::string text;
    for (const TextCell& cell : screen.cells[row - 1]) {
        utf8::append(text, glyphOf(cell.character, glyphs == TextGlyphs::ascii));
    }
    // Runs of blanks, as the row's words are spread over it, become one.
    std::string words;
    for (char c : text)
        if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
    while (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
}

}  // namespace

ScreenFrame frameOfText(const PcTextScreen& screen, TextGlyphs glyphs, int rows,
                        std::string* leftOut) {
    ScreenFrame frame;
    for (int r = 0; r < textRows; ++r)
        for (int c = 0; c < textColumns; ++c) {
            const TextCell& cell = screen.cells[r][c];
            frame.cells[r][c] = FrameCell{
                .character = glyphOf(cell.character, glyphs == TextGlyphs::ascii),
                .foreground = static_cast<uint8_t>(cell.foreground & 15),
                .background = static_cast<uint8_t>(cell.background & 7),
                .blink = (cell.foreground & 16) != 0,
            };
        }
    frame.cursor = screen.cursor;
    // After a write that filled column 80 the cursor stands "past the end";
    // the PC showed it on column 80.
    frame.cursor.column = std::min(frame.cursor.column, textColumns);
    frame.bells = screen.bells;
    frame.border = static_cast<uint8_t>(screen.border & 15);
    if (rows >= textRows) return frame;

    // One row short: row 25 goes while it is blank, else row 1.
    frame.rows = textRows - 1;
    if (rowIsBlank(frame, textRows)) return frame;
    if (!rowIsBlank(frame, 1) && leftOut != nullptr) *leftOut = textOfRow(screen, 1, glyphs);
    std::rotate(frame.cells.begin(), frame.cells.begin() + 1, frame.cells.end());
    if (frame.cursor.row == 1) frame.cursor.visible = false;
    --frame.cursor.row;
    return frame;
}

}  // namespace quorvale
