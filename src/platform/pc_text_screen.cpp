#include "platform/pc_text_screen.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace quorvale {

namespace {

TextCell& cellAt(PcTextScreen& s, int row, int column) { return s.cells[row - 1][column - 1]; }

// Blanks in the given colours over count cells: eight cells at a time as
// three 8-byte words of the repeating character, foreground and background.
void fillBlanks(TextCell* cells, std::size_t count, uint8_t foreground, uint8_t background) {
    static_assert(sizeof(TextCell) == 3 && std::is_trivially_copyable_v<TextCell>);
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (count >= 8) {
            // Bytes 0 to 23: blank, foreground, background, eight times over.
            const uint64_t c = ' ', f = foreground, b = background;
            const uint64_t words[3] = {
                c | f << 8 | b << 16 | c << 24 | f << 32 | b << 40 | c << 48 | f << 56,
                b | c << 8 | f << 16 | b << 24 | c << 32 | f << 40 | b << 48 | c << 56,
                f | b << 8 | c << 16 | f << 24 | b << 32 | c << 40 | f << 48 | b << 56};
            auto* bytes = reinterpret_cast<unsigned char*>(cells);
            for (; i + 8 <= count; i += 8, bytes += 24) {
                std::memcpy(bytes, &words[0], 8);
                std::memcpy(bytes + 8, &words[1], 8);
                std::memcpy(bytes + 16, &words[2], 8);
            }
        }
    }
    for (; i < count; ++i) cells[i] = TextCell{' ', foreground, background};
}

// Text in the given colours over count cells, eight cells at a time as
// three 8-byte words: the blanks' words with the characters put in.
void writeTextCells(TextCell* cells, const char* text, std::size_t count, uint8_t foreground,
                    uint8_t background) {
    std::size_t i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        if (count >= 8) {
            const uint64_t f = foreground, b = background;
            const uint64_t colours[3] = {f << 8 | b << 16 | f << 32 | b << 40 | f << 56,
                                         b | f << 16 | b << 24 | f << 40 | b << 48,
                                         f | b << 8 | f << 24 | b << 32 | f << 48 | b << 56};
            auto* bytes = reinterpret_cast<unsigned char*>(cells);
            for (; i + 8 <= count; i += 8, bytes += 24) {
                auto c = [&](std::size_t k) {
                    return static_cast<uint64_t>(static_cast<uint8_t>(text[i + k]));
                };
                // Three stores of 8 bytes from registers, never read back.
                const uint64_t w0 = colours[0] | c(0) | c(1) << 24 | c(2) << 48;
                const uint64_t w1 = colours[1] | c(3) << 8 | c(4) << 32 | c(5) << 56;
                const uint64_t w2 = colours[2] | c(6) << 16 | c(7) << 40;
                std::memcpy(bytes, &w0, 8);
                std::memcpy(bytes + 8, &w1, 8);
                std::memcpy(bytes + 16, &w2, 8);
            }
        }
    }
    for (; i < count; ++i)
        cells[i] = TextCell{static_cast<uint8_t>(text[i]), foreground, background};
}

// Rows 2 to 24 move up in one move; row 24 becomes blank in the current colours.
void scrollRows1To24(PcTextScreen& s) {
    std::memmove(&s.cells[0], &s.cells[1], 23 * sizeof s.cells[0]);
    fillBlanks(s.cells[23].data(), textColumns, s.foreground, s.background);
}

// A line end on the last row of the screen: row 25 does not scroll, so the
// cursor stays on row 25 and the text goes on from column 1.
void advanceRow(PcTextScreen& s) {
    if (s.cursor.row == 24)
        scrollRows1To24(s);
    else if (s.cursor.row < 24)
        ++s.cursor.row;
    s.cursor.column = 1;
}

// Writes count cells of text (or blanks when text is null) from the cursor,
// going on at column 1 of the next row past column 80; each row's share is
// written in one pass.
void writeCells(PcTextScreen& s, const char* text, std::size_t count) {
    while (count > 0) {
        if (s.cursor.column > textColumns) advanceRow(s);
        const std::size_t room = static_cast<std::size_t>(textColumns - s.cursor.column + 1);
        const std::size_t n = std::min(count, room);
        TextCell* cell = &cellAt(s, s.cursor.row, s.cursor.column);
        const uint8_t foreground = s.foreground;
        const uint8_t background = s.background;
        if (text) {
            writeTextCells(cell, text, n, foreground, background);
        } else {
            fillBlanks(cell, n, foreground, background);
        }
        s.cursor.column += static_cast<int>(n);
        count -= n;
        if (text) text += n;
    }
}

}  // namespace

void setColour(PcTextScreen& s, int foreground, int background) {
    s.foreground = static_cast<uint8_t>(std::clamp(foreground, 0, 31));
    s.background = static_cast<uint8_t>(std::clamp(background, 0, 7));
}

void setBorder(PcTextScreen& s, int border) {
    s.border = static_cast<uint8_t>(std::clamp(border, 0, 15));
    ++s.revision;
}

void clearScreen(PcTextScreen& s) {
    TextCell blank{' ', s.foreground, s.background};
    for (auto& row : s.cells) row.fill(blank);
    s.cursor.row = 1;
    s.cursor.column = 1;
    ++s.revision;
}

void moveCursor(PcTextScreen& s, int row, int column) {
    s.cursor.row = std::clamp(row, 1, textRows);
    s.cursor.column = std::clamp(column, 1, textColumns);
    ++s.revision;
}

void writeText(PcTextScreen& s, std::string_view text) {
    writeCells(s, text.data(), text.size());
    // After a write that filled column 80 the cursor column is 81, "past the
    // end": the next character wraps to the next row. Frontends show it on 80.
    ++s.revision;
}

void tabTo(PcTextScreen& s, int column) {
    column = std::clamp(column, 1, textColumns);
    if (s.cursor.column < column) {
        writeCells(s, nullptr, static_cast<std::size_t>(column - s.cursor.column));
        ++s.revision;
    }
}

void endLine(PcTextScreen& s) {
    advanceRow(s);
    ++s.revision;
}

uint8_t characterAt(const PcTextScreen& s, int row, int column) {
    if (row < 1 || row > textRows || column < 1 || column > textColumns) return ' ';
    return s.cells[row - 1][column - 1].character;
}

void showCursor(PcTextScreen& s, bool visible) {
    s.cursor.visible = visible;
    ++s.revision;
}

void setCursorShape(PcTextScreen& s, int topScanLine) {
    s.cursor.topScanLine = topScanLine;
    ++s.revision;
}

void soundBell(PcTextScreen& s) { ++s.bells; }

}  // namespace quorvale
