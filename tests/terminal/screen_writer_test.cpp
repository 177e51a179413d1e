/*
 * These tests draw on a PcTextScreen, turn it into a ScreenFrame and hand that to a ScreenWriter,
 * whose update() returns the bytes for a terminal of the given size. Some compare those bytes
 * exactly; others play them on a MiniTerminal and compare the resulting grid with the frame. The
 * writer remembers what it sent, so the first update paints everything and later ones send only
 * differences. A test that wants to see one small change therefore makes a first update and
 * ignores its result. The last test checks the sequences sent on entering and leaving the
 * terminal.
 */
#include "platform/terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "terminal/mini_terminal.h"

namespace quorvale {
namespace {

using testing::MiniTerminal;

// The frame of a text screen after some writes, as the program makes them.
ScreenFrame frameAfter(const auto& draw) {
    PcTextScreen screen;
    clearScreen(screen);
    draw(screen);
    return frameOfText(screen);
}

// The terminal shows the frame's rows with t.screenTop rows above them and
// t.screenLeft columns left of them.
void expectTerminalShows(const MiniTerminal& t, const ScreenFrame& f) {
    // The ASSERT macros return from this helper only, so a caller that goes on afterwards has to
    // ask HasFatalFailure().
    for (int r = 1; r <= f.rows; ++r)
        for (int c = 1; c <= textColumns; ++c) {
            const FrameCell& want = f.cells[r - 1][c - 1];
            const auto& got = t.at(t.screenTop + r, t.screenLeft + c);
            ASSERT_EQ(got.character, want.character) << "at " << r << "," << c;
            ASSERT_EQ(got.background, want.background) << "at " << r << "," << c;
            // A blank shows no foreground and no blinking, so the writer is free to send it with
            // whatever pen it has; only the background must match.
            if (want.character != U' ') {
                ASSERT_EQ(got.foreground, want.foreground) << "at " << r << "," << c;
                ASSERT_EQ(got.blink, want.blink) << "at " << r << "," << c;
            }
        }
    EXPECT_EQ(t.cursorVisible, f.cursor.visible);
    // A hidden cursor may stand anywhere, so its place is compared only while it is visible.
    if (f.cursor.visible) {
        EXPECT_EQ(t.row, t.screenTop + f.cursor.row);
        EXPECT_EQ(t.column, t.screenLeft + f.cursor.column);
    }
}

TEST(ScreenWriter, TerminalFollowsTheModelThroughManyChanges) {
    // Random writes of text, colours, blinking and cursor moves: after every
    // update the terminal shows exactly the model, whatever path the writer
    // took (skipped gaps, rewritten cells, the last column).
    std::mt19937 random(7);
    PcTextScreen screen;
    clearScreen(screen);
    ScreenWriter writer({ColourDepth::direct, CursorShapes::decscusr});
    MiniTerminal terminal(30, 100);
    // The margins of a centred 80 x 25 screen: (30 - 25) / 2 is 2 rows above, (100 - 80) / 2 is 10
    // columns to the left.
    terminal.screenTop = 2;
    terminal.screenLeft = 10;
    for (int step = 0; step < 300; ++step) {
        // Every tenth step makes 40 edits and the others 1 to 4, so large and small differences
        // both occur. The seed is fixed, so a failing step comes up again on the next run.
        const int edits = step % 10 == 0 ? 40 : 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            setColour(screen, static_cast<int>(random() % 32), static_cast<int>(random() % 8));
            // Half the writes fall close together, so that short gaps between
            // changed cells come up often.
            if (random() % 2) {
                moveCursor(screen, 5, 10 + static_cast<int>(random() % 8));
            } else {
                moveCursor(screen, 1 + static_cast<int>(random() % 25),
                           1 + static_cast<int>(random() % 80));
            }
            // Blanks change only the background, the two high bytes become multi-byte UTF-8, and
            // the fourteen letters reach the right edge when they start at column 67 or later.
            const char* texts[] = {"A", "  ", "ab", "\xb0\xdb", "x y", "WELCOME TO THE"};
            writeText(screen, texts[random() % 6]);
        }
        showCursor(screen, random() % 5 != 0);
        const ScreenFrame frame = frameOfText(screen);
        // Each update holds only the difference from the one before, so none may be left out of
        // the terminal.
        terminal.play(writer.update(frame, 30, 100));
        expectTerminalShows(terminal, frame);
        // Stops at the first wrong step; later steps would build on a grid that already differs.
        if (HasFatalFailure()) return;
        ASSERT_EQ(terminal.writesOutside, 0);
    }
}

TEST(ScreenWriter, SendsNothingWhenNothingChanged) {
    ScreenWriter writer({});
    const ScreenFrame frame = frameAfter([](PcTextScreen& s) { writeText(s, "MENU"); });
    const std::string first = writer.update(frame, 25, 80);
    // rfind with position 0 can match only at the very start, so this tests a prefix. The
    // background comes before the clear because the clear fills with it.
    EXPECT_EQ(first.rfind("\x1b[0;48;2;0;0;0m\x1b[2J", 0), 0u)
        << "the first update clears the terminal in the border's colour";
    EXPECT_EQ(writer.update(frame, 25, 80), "");
}

TEST(ScreenWriter, TypingOneCharacterSendsAFewBytes) {
    ScreenWriter writer({ColourDepth::direct, CursorShapes::decscusr});
    PcTextScreen screen;
    clearScreen(screen);
    setColour(screen, 14, 1);
    moveCursor(screen, 10, 20);
    // Brings the writer to a known state with the cursor at row 10, column 20; what it sends here
    // does not matter.
    writer.update(frameOfText(screen), 25, 80);
    writeText(screen, "A");  // the cursor moves on to column 21 with it
    const std::string sent = writer.update(frameOfText(screen), 25, 80);
    // No cursor move: the terminal's cursor already stands there.
    EXPECT_EQ(sent, "\x1b[38;2;255;255;85;48;2;0;0;170mA");
    writeText(screen, "B");
    // Same colours and the next column, so the character alone is enough.
    EXPECT_EQ(writer.update(frameOfText(screen), 25, 80), "B");
}

TEST(ScreenWriter, ShortGapsAreRewrittenLongOnesSkipped) {
    ScreenWriter writer({});
    PcTextScreen screen;
    clearScreen(screen);
    // With the cursor hidden, no cursor sequence follows the text, and the expected string holds
    // only the path between the cells.
    showCursor(screen, false);
    writer.update(frameOfText(screen), 25, 80);
    moveCursor(screen, 3, 1);
    writeText(screen, "a");
    moveCursor(screen, 3, 4);
    writeText(screen, "b");  // two unchanged blanks between: cheaper to send again
    moveCursor(screen, 3, 20);
    writeText(screen, "c");
    // ESC[3H leaves out column 1. After "a  b" the cursor stands at column 5, and 20 - 5 gives the
    // 15 columns to skip. Sending the two blanks takes 2 bytes, where ESC[2C would take 4.
    EXPECT_EQ(writer.update(frameOfText(screen), 25, 80), "\x1b[3Ha  b\x1b[15Cc");
}

struct ColourCase {
    ColourDepth depth;
    const char* sgr;  // for light yellow on blue, blinking
};

// PC colour 14 is ANSI 11, so sixteen colours give 90 + 3 = 93, while eight colours use bold and
// 33. Blue is ANSI 4, hence 44.
TEST(ScreenWriter, ColoursInEachDepth) {
    const ColourCase cases[] = {
        {ColourDepth::direct, "\x1b[0;5;38;2;255;255;85;48;2;0;0;170mX"},
        {ColourDepth::palette256, "\x1b[0;5;38;5;227;48;5;19mX"},
        {ColourDepth::ansi16, "\x1b[0;5;93;44mX"},
        {ColourDepth::ansi8, "\x1b[0;5;1;33;44mX"},
    };
    for (const auto& c : cases) {
        ScreenWriter writer({c.depth, CursorShapes::none});
        const ScreenFrame frame = frameAfter([](PcTextScreen& s) {
            setColour(s, 14 + 16, 1);  // 16 to 31 blink
            writeText(s, "X");
            showCursor(s, false);
        });
        const std::string sent = writer.update(frame, 25, 80);
        // The first update also clears the screen, so the sequence is searched for and not
        // compared with the whole output.
        EXPECT_NE(sent.find(c.sgr), std::string::npos) << static_cast<int>(c.depth);
    }
}

// The ANSI order swaps the bits for red and blue and keeps green and bright: PC 1 becomes 4, 3
// becomes 6, and 14 becomes 11.
TEST(ScreenWriter, PcColoursMapToTheirAnsiAndNearestPaletteColours) {
    // PC order is black, blue, green, cyan, red, magenta, brown, grey.
    const int ansi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    // Cube entries are 16 + 36r + 6g + b with steps 0 to 5. Light yellow 255,255,85 is nearest to
    // steps 5,5,1, so 16 + 180 + 30 + 1 = 227. The two greys, 248 and 240, come from the grey
    // ramp, which lies closer than the cube.
    const int palette[16] = {16,  19, 34, 37, 124, 127, 130, 248,
                             240, 63, 83, 87, 203, 207, 227, 231};
    for (int pc = 0; pc < 16; ++pc) {
        EXPECT_EQ(ansiColourOf(pc), ansi[pc]) << pc;
        EXPECT_EQ(nearest256(pcColours[pc]), palette[pc]) << pc;
    }
}

TEST(ScreenWriter, CursorShapeFollowsTheTopScanLine) {
    struct Case {
        CursorShapes shapes;
        int topScanLine;
        const char* sequence;
    };
    const Case cases[] = {
        {CursorShapes::decscusr, 6, "\x1b[3 q"},      // underline
        {CursorShapes::decscusr, 1, "\x1b[2 q"},      // block
        {CursorShapes::decscusr, 4, "\x1b[1 q"},      // blinking block: neither of the others
        {CursorShapes::linuxConsole, 6, "\x1b[?2c"},  // underline
        {CursorShapes::linuxConsole, 1, "\x1b[?6c"},  // full block
        {CursorShapes::linuxConsole, 4, "\x1b[?4c"},  // the PC's lower half
    };
    for (const auto& c : cases) {
        ScreenWriter writer({ColourDepth::direct, c.shapes});
        PcTextScreen screen;
        clearScreen(screen);
        showCursor(screen, false);
        // Paints the screen with the cursor hidden, so that the next update holds nothing but the
        // cursor's own sequences.
        writer.update(frameOfText(screen), 25, 80);
        setCursorShape(screen, c.topScanLine);
        showCursor(screen, true);
        moveCursor(screen, 23, 28);
        // Shape and place come before the cursor is shown, so it never appears in its old shape or
        // at its old place.
        EXPECT_EQ(writer.update(frameOfText(screen), 25, 80),
                  std::string(c.sequence) + "\x1b[23;28H\x1b[?25h")
            << c.topScanLine;
        showCursor(screen, false);
        EXPECT_EQ(writer.update(frameOfText(screen), 25, 80), "\x1b[?25l");
    }
}

TEST(ScreenWriter, SmallTerminalGetsANoticeUntilEnlarged) {
    ScreenWriter writer({});
    ScreenFrame frame = frameAfter([](PcTextScreen& s) { writeText(s, "WELCOME"); });
    // The size needed follows the frame's rows: with 24 of them, 23 terminal rows are too few and
    // 24 are enough.
    frame.rows = 24;
    const std::string notice = writer.update(frame, 23, 80);
    EXPECT_NE(notice.find("at least 80 x 24"), std::string::npos);
    EXPECT_NE(notice.find("80 x 23"), std::string::npos) << "names the size it has";
    EXPECT_EQ(notice.find("WELCOME"), std::string::npos);
    EXPECT_EQ(writer.update(frame, 23, 80), "") << "drawn once per size";
    // A new size draws the notice again, with columns named before rows.
    EXPECT_NE(writer.update(frame, 20, 40).find("40 x 20"), std::string::npos);
    // Enlarged: the whole screen again.
    MiniTerminal terminal(24, 80);
    terminal.screenRows = 24;
    terminal.play(writer.update(frame, 24, 80));
    expectTerminalShows(terminal, frame);
    EXPECT_EQ(terminal.writesOutside, 0);
}

TEST(ScreenWriter, NoticeFitsANarrowTerminal) {
    ScreenWriter writer({});
    const std::string notice = writer.update(ScreenFrame{}, 10, 20);
    // Every line of it is placed at column 1 and holds at most 20 characters.
    const std::regex line("\x1b\\[(\\d+)H([^\x1b]*)");
    int lines = 0;
    // A match such as ESC[4H carries a row alone, which places the line at column 1; the second
    // group is the text up to the next escape.
    for (std::sregex_iterator it(notice.begin(), notice.end(), line), end; it != end; ++it) {
        EXPECT_LE((*it)[2].length(), 20);
        ++lines;
    }
    // Guards against a loop that matched nothing, and shows that the notice was broken into
    // several lines.
    EXPECT_GE(lines, 3);
}

TEST(ScreenWriter, LargerTerminalShowsTheScreenInItsMiddleInTheBorderColour) {
    ScreenWriter writer({});
    ScreenFrame frame = frameAfter([](PcTextScreen& s) {
        // Ten digits from column 71 end at column 80, so the 9 fills the screen's last cell: row
        // 12 + 25 = 37, column 26 + 80 = 106 on the terminal.
        moveCursor(s, 25, 71);
        writeText(s, "0123456789");
        setBorder(s, 1);
    });
    MiniTerminal terminal(50, 133);
    terminal.screenTop = 12;  // 25 rows of margin, the odd one below
    terminal.screenLeft = 26;
    terminal.play(writer.update(frame, 50, 133));
    expectTerminalShows(terminal, frame);
    EXPECT_EQ(terminal.writesOutside, 0);
    EXPECT_EQ(terminal.at(37, 106).character, U'9');
    // Two far corners, and cells directly above, left and right of the screen, where a margin one
    // cell off would show.
    for (auto [r, c] : {std::pair{1, 1}, {12, 60}, {13, 26}, {30, 107}, {50, 133}})
        EXPECT_EQ(terminal.at(r, c).background, 1) << "margin at " << r << "," << c;
    // A new border colour fills the margin anew.
    frame.border = 4;
    terminal.play(writer.update(frame, 50, 133));
    EXPECT_EQ(terminal.at(1, 1).background, 4);
    expectTerminalShows(terminal, frame);
}

TEST(ScreenWriter, ResizeRepaintsEverything) {
    ScreenWriter writer({});
    const ScreenFrame frame = frameAfter([](PcTextScreen& s) { writeText(s, "X"); });
    writer.update(frame, 25, 80);
    // After this the writer may rely on nothing it sent before. The terminal below starts blank,
    // so any cell left out would fail the comparison.
    writer.invalidate();
    MiniTerminal terminal(40, 100);
    terminal.screenTop = 7;
    terminal.screenLeft = 10;
    terminal.play(writer.update(frame, 40, 100));
    expectTerminalShows(terminal, frame);
}

TEST(ScreenWriter, SoundsTheBell) {
    ScreenWriter writer({});
    PcTextScreen screen;
    soundBell(screen);  // before the first update: not sounded again
    writer.update(frameOfText(screen), 25, 80);
    soundBell(screen);
    EXPECT_EQ(writer.update(frameOfText(screen), 25, 80), "\a");
}

TEST(ScreenWriter, CodePage437AsUtf8) {
    ScreenWriter writer({});
    const ScreenFrame frame = frameAfter([](PcTextScreen& s) {
        showCursor(s, false);
        // The upper edge of a double-lined box, then byte 1, which would be a control character if
        // sent as it is but is a face in code page 437.
        writeText(s, "\xc9\xcd\xbb\x01");
    });
    writer.update(frame, 25, 80);
    MiniTerminal terminal(25, 80);
    terminal.play(ScreenWriter({}).update(frame, 25, 80));
    EXPECT_EQ(terminal.at(1, 1).character, U'\u2554');
    EXPECT_EQ(terminal.at(1, 2).character, U'\u2550');
    EXPECT_EQ(terminal.at(1, 3).character, U'\u2557');
    EXPECT_EQ(terminal.at(1, 4).character, U'\u263A');
}

TEST(ScreenWriter, TitleSentWhenItChangesWithoutControlCharacters) {
    ScreenWriter writer({});
    MiniTerminal terminal(25, 80);
    ScreenFrame frame = frameAfter([](PcTextScreen&) {});
    frame.title = "quorvale - menu";
    terminal.play(writer.update(frame, 25, 80));
    EXPECT_EQ(terminal.title, "quorvale - menu");
    EXPECT_EQ(writer.update(frame, 25, 80), "");
    frame.title = "a\x1b]2;b\ac";
    // ESC and BEL inside a title would end the command early and let the rest act as a new one, so
    // each is sent as a space.
    EXPECT_EQ(writer.update(frame, 25, 80), "\x1b]2;a ]2;b c\a");
    // Under the notice too, and again after the terminal was given back.
    frame.title = "quorvale - chart";
    // 10 rows of 40 columns are too few for the screen, so this update draws the notice.
    terminal.play(writer.update(frame, 10, 40));
    EXPECT_EQ(terminal.title, "quorvale - chart");
    writer.invalidate();
    EXPECT_NE(writer.update(frame, 25, 80).find("\x1b]2;quorvale - chart\a"), std::string::npos);
    // A terminal without a title gets none.
    ScreenWriter console({ColourDepth::ansi8, CursorShapes::linuxConsole, false});
    EXPECT_EQ(console.update(frame, 25, 80).find("\x1b]"), std::string::npos);
}

TEST(ScreenWriter, EntryAndLeavingPairTitleAndColours) {
    TerminalStyle style{ColourDepth::ansi16, CursorShapes::decscusr, true, true};
    const std::string enter = enterSequence(style), leave = leaveSequence(style);
    EXPECT_NE(enter.find("\x1b[22;2t"), std::string::npos) << "title pushed";
    // The title is emptied before the pop, so a terminal that ignores the pop does not keep the
    // program's title.
    EXPECT_NE(leave.find("\x1b]2;\a\x1b[23;2t"), std::string::npos) << "title popped";
    // ANSI 4 is the PC's blue, ANSI 3 its brown, ANSI 11 its yellow.
    EXPECT_NE(enter.find(";4;rgb:00/00/aa;"), std::string::npos) << enter;
    EXPECT_NE(enter.find(";3;rgb:aa/55/00;"), std::string::npos) << enter;
    EXPECT_NE(enter.find(";11;rgb:ff/ff/55"), std::string::npos) << enter;
    EXPECT_NE(leave.find("\x1b]104\a"), std::string::npos);
    // Both fit what the signal handlers keep of them.
    EXPECT_LE(enter.size(), 512u);
    EXPECT_LE(leave.size(), 128u);
    // Neither where the terminal has its own colours or no title.
    style = TerminalStyle{ColourDepth::direct, CursorShapes::linuxConsole, false, false};
    EXPECT_EQ(enterSequence(style).find("\x1b]"), std::string::npos);
    // Window operations such as the title push end in t, so the absence of that letter rules them
    // out.
    EXPECT_EQ(enterSequence(style).find("t"), std::string::npos);
    EXPECT_EQ(leaveSequence(style).find("\x1b]"), std::string::npos);
}

}  // namespace
}  // namespace quorvale
