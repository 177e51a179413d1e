#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/pc_text_screen.h"

namespace quorvale {
namespace {

std::string rowOf(const PcTextScreen& s, int row, int from, int length) {
    std::string text;
    for (int c = from; c < from + length; ++c) text += static_cast<char>(characterAt(s, row, c));
    return text;
}

TEST(TextScreen, LineEndOnRow24ScrollsRows1To24Only) {
    PcTextScreen s;
    setColour(s, 14, 1);
    clearScreen(s);
    moveCursor(s, 1, 1);
    writeText(s, "top");
    moveCursor(s, 25, 10);
    writeText(s, "zone");
    moveCursor(s, 24, 20);
    writeText(s, "last");
    endLine(s);
    EXPECT_EQ(rowOf(s, 23, 20, 4), "last");
    EXPECT_EQ(rowOf(s, 24, 1, 80), std::string(80, ' '));
    EXPECT_EQ(rowOf(s, 25, 10, 4), "zone");
    EXPECT_EQ(s.cursor.row, 24);
    EXPECT_EQ(s.cursor.column, 1);
    EXPECT_EQ(rowOf(s, 1, 1, 3), "   ");  // "top" left the screen
    EXPECT_EQ(s.cells[23][0].background, 1);
}

TEST(TextScreen, TabAndWrite) {
    PcTextScreen s;
    moveCursor(s, 3, 5);
    tabTo(s, 20);
    writeText(s, "Sat");
    EXPECT_EQ(s.cursor.column, 23);
    tabTo(s, 10);  // already past: nothing
    EXPECT_EQ(s.cursor.column, 23);
    moveCursor(s, 3, 79);
    writeText(s, "ab");
    EXPECT_EQ(rowOf(s, 3, 79, 2), "ab");
    writeText(s, "c");  // past column 80: on to the next row
    EXPECT_EQ(characterAt(s, 4, 1), 'c');
}

// Texts and tabs written a row's share at a time, and blanks eight cells at
// a time, against the screen written cell by cell: every character and
// colour, across row ends, the scroll and row 25.
TEST(TextScreen, WritesAndTabsAsCellByCell) {
    struct Case {
        int row, column;
        int text;  // characters written, or 0 for a tab
        int tab;   // the column tabbed to
    };
    const Case cases[] = {
        {3, 1, 0, 20},   {3, 5, 0, 51},   {3, 1, 0, 80},   {3, 79, 5, 0},
        {24, 70, 30, 0}, {25, 75, 12, 0}, {10, 1, 200, 0}, {1, 1, 0, 9},
    };
    for (const Case& c : cases) {
        PcTextScreen s;
        setColour(s, 14, 1);
        clearScreen(s);
        setColour(s, 11, 4);
        for (int r = 1; r <= 24; ++r) {
            moveCursor(s, r, 1);
            writeText(s, std::string(1, static_cast<char>('A' + r)));
        }
        PcTextScreen expected = s;
        moveCursor(s, c.row, c.column);
        moveCursor(expected, c.row, c.column);
        std::string text;
        for (int i = 0; i < c.text; ++i) text += static_cast<char>('a' + i % 26);
        if (c.text)
            writeText(s, text);
        else
            tabTo(s, c.tab);
        // The reference: one cell at a time.
        const int count = c.text ? c.text : std::max(0, c.tab - c.column);
        for (int i = 0; i < count; ++i) {
            Cursor& at = expected.cursor;
            if (at.column > textColumns) {
                if (at.row == 24) {
                    for (int r = 0; r < 23; ++r) expected.cells[r] = expected.cells[r + 1];
                    expected.cells[23].fill(TextCell{' ', 11, 4});
                } else if (at.row < 24) {
                    ++at.row;
                }
                at.column = 1;
            }
            expected.cells[at.row - 1][at.column - 1] =
                TextCell{static_cast<uint8_t>(c.text ? text[i] : ' '), 11, 4};
            ++at.column;
        }
        EXPECT_TRUE(s.cells == expected.cells) << c.row << ", " << c.column;
        EXPECT_EQ(s.cursor, expected.cursor) << c.row << ", " << c.column;
    }
}

}  // namespace
}  // namespace quorvale
