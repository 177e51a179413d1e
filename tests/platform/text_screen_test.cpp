#include <gtest/gtest.h>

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

}  // namespace
}  // namespace quorvale
