/*
 * These tests check how frameOfText() turns a PC text screen into the cells a terminal gets. The
 * first covers fitting 25 rows into 24: which row goes, where the cursor lands, and what text is
 * handed back through leftOut. The second covers the ASCII characters used in place of code page
 * 437, byte by byte and through a whole frame.
 */
#include <gtest/gtest.h>

#include "platform/terminal/ascii_glyphs.h"
#include "platform/terminal/screen_frame.h"

namespace quorvale {
namespace {

// The text of a row of cells without the blanks around it.
std::string rowText(const ScreenFrame& f, int row) {
    // A character beyond ASCII becomes one ~, so the string keeps one byte per cell.
    std::string text;
    for (const FrameCell& cell : f.cells[row - 1])
        text += cell.character < 0x80 ? static_cast<char>(cell.character) : '~';
    const size_t first = text.find_first_not_of(' ');
    // A blank row is answered first; past that, find_last_not_of must find something. Blanks
    // inside the text stay.
    return first == std::string::npos ? ""
                                      : text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

TEST(TextFrame, TwentyFourRowsLeaveOutABlankRowOrPutRowOneInTheTitle) {
    struct Case {
        const char* name;
        const char* row1;   // text on row 1, if any
        const char* row25;  // and on row 25
        int cursorRow;      // a visible cursor's row, 0 for none
        const char* firstShown;
        const char* lastShown;
        int shownCursorRow;  // 0 where the cursor is hidden
        const char* leftOut;
    };
    // With text on both outer rows, row 1 goes and comes back in leftOut with its runs of blanks
    // cut to one. When row 1 goes, the rest moves up, so a cursor on row 25 shows on 24, and one
    // on row 1 is hidden.
    const Case cases[] = {
        {"row 25 blank", "TOP", "", 0, "TOP", "ROW 24", 0, ""},
        {"row 1 blank", "", "BOTTOM", 0, "ROW 2", "BOTTOM", 0, ""},
        {"both hold text", "TOP  OF  IT", "BOTTOM", 0, "ROW 2", "BOTTOM", 0, "TOP OF IT"},
        // A blank row with the cursor on it is not blank: a field starts there.
        {"cursor on row 25", "", "", 25, "ROW 2", "", 24, ""},
        {"cursor on row 1", "", "", 1, "", "ROW 24", 1, ""},
        {"cursor on row 1 left out", "", "BOTTOM", 1, "ROW 2", "BOTTOM", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PcTextScreen screen;
        clearScreen(screen);
        moveCursor(screen, 1, 1);
        writeText(screen, c.row1);
        // Rows 2 to 24 carry their own numbers, so the first and last rows shown tell which row
        // was left out.
        for (int r = 2; r <= 24; ++r) {
            moveCursor(screen, r, 5);
            writeText(screen, "ROW " + std::to_string(r));
        }
        moveCursor(screen, 25, 1);
        writeText(screen, c.row25);
        showCursor(screen, c.cursorRow != 0);
        // Placed last, because writing text moves the cursor.
        if (c.cursorRow != 0) moveCursor(screen, c.cursorRow, 10);
        std::string leftOut;
        const ScreenFrame f = frameOfText(screen, TextGlyphs::unicode, 24, &leftOut);
        EXPECT_EQ(f.rows, 24);
        EXPECT_EQ(rowText(f, 1), c.firstShown);
        EXPECT_EQ(rowText(f, 24), c.lastShown);
        EXPECT_EQ(f.cursor.visible, c.shownCursorRow != 0);
        if (c.shownCursorRow != 0) {
            EXPECT_EQ(f.cursor.row, c.shownCursorRow);
        }
        EXPECT_EQ(leftOut, c.leftOut);
    }
    // 25 rows show as they are.
    PcTextScreen screen;
    clearScreen(screen);
    writeText(screen, "TOP");
    // Without further arguments the frame keeps all its rows.
    EXPECT_EQ(frameOfText(screen).rows, 25);
}

TEST(TextFrame, AsciiInPlaceOfCodePage437) {
    struct Case {
        uint8_t byte;
        char ascii;
    };
    const Case cases[] = {
        {'A', 'A'},  {'~', '~'},  {0x00, ' '}, {0xFF, ' '},  // blanks
        {0xC9, '+'}, {0xCD, '-'}, {0xBA, '|'}, {0xB3, '|'}, {0xC4, '-'},
        {0xC5, '+'}, {0xDA, '+'}, {0xB4, '+'},                            // box drawing
        {0xB0, '#'}, {0xB2, '#'}, {0xDB, '#'}, {0xDF, '#'}, {0xFE, '#'},  // shades, blocks
        {0x82, 'e'}, {0x80, 'C'}, {0x8E, 'A'}, {0x9A, 'U'}, {0xA4, 'n'},
        {0xA5, 'N'}, {0x98, 'y'},                                         // accented letters
        {0x01, '?'}, {0x7F, '?'}, {0x9B, '?'}, {0xE1, '?'}, {0xF8, '?'},  // anything else
    };
    // The braces make the byte an int, so a failure prints its number and not a raw character.
    for (const Case& c : cases) EXPECT_EQ(asciiOfCp437(c.byte), c.ascii) << int{c.byte};
    PcTextScreen screen;
    clearScreen(screen);
    writeText(screen, "\xc9\xcd\xbb Caf\x82");
    EXPECT_EQ(rowText(frameOfText(screen, TextGlyphs::ascii), 1), "+-+ Cafe");
}

}  // namespace
}  // namespace quorvale
