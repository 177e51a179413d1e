// The date entry screen as the forecast commands show it.
#include <gtest/gtest.h>

#include "support/locations.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

// Types dates into the entry screen and checks text, colours and cursor where the keys run out.
// single and block differ only in how they leave the menu: Enter takes the first entry, Right
// Enter the date block, and the caller's keys follow. An Enter after a date ends the field and
// shows the date in full for confirmation; the next key there accepts it, edits it again or
// restarts.
struct DateEntry : ::testing::Test {
    TestMachine m;
    void SetUp() override { m.dir.write("LOCFILE.DAT", riverFile); }
    // From the menu: "BEGIN EXECUTION -" (one date) or "RUN DATE BLOCK -".
    ProgramRun single(const std::string& keys) { return m.run("Enter " + keys); }
    ProgramRun block(const std::string& keys) { return m.run("Right Enter " + keys); }
};

TEST_F(DateEntry, OneDateLayoutAndLabel) {
    ProgramRun run = single("\"10/6/90\" Enter");
    const auto& s = run.lastKeyWait();
    EXPECT_EQ(rowText(s, 6), std::string(80, ' '));  // no heading for one date
    EXPECT_EQ(textAt(s, 8, 30, 23), "ENTER DATE (ie-10/6/90)");
    EXPECT_EQ(textAt(s, 10, 34, 8), "10/6/90 ");
    EXPECT_EQ(textAt(s, 13, 30, 17), "Sat - Oct 6, 1990");
    EXPECT_EQ(textAt(s, 15, 15, 50), "PRESS <HOME> TO RESTART, ANY OTHER KEY TO PROCEED-");
    for (int row : {1, 8, 13, 15, 25}) {
        EXPECT_EQ(fgAt(s, row, 40), 14);
        EXPECT_EQ(bgAt(s, row, 40), 1);
    }
    EXPECT_EQ(s["cursor"]["row"], 15);
    // The prompt's 50 characters begin in column 15, so the cursor waits right behind them: 15 +
    // 50 = 65.
    EXPECT_EQ(s["cursor"]["col"], 65);
}

TEST_F(DateEntry, BlockHeadingsBlinkAndTheEndDateFieldIsEmpty) {
    ProgramRun first = block("");
    EXPECT_EQ(textAt(first.lastKeyWait(), 6, 31, 16), "Enter Start Date");
    // Adding 16 to a text colour makes it blink: 26 is colour 10, blinking.
    EXPECT_EQ(fgAt(first.lastKeyWait(), 6, 31), 26);
    EXPECT_EQ(bgAt(first.lastKeyWait(), 6, 31), 0);
    ProgramRun second = block("\"10/6/90\" Enter Enter");
    const auto& s = second.lastKeyWait();
    // Two blanks bring this heading to the 16 characters of "Enter Start Date", so nothing of the
    // longer one stays behind.
    EXPECT_EQ(textAt(s, 6, 31, 16), "Enter End Date  ");
    EXPECT_EQ(textAt(s, 10, 34, 8), "        ");
    EXPECT_EQ(s["cursor"]["row"], 10);
    EXPECT_EQ(s["cursor"]["col"], 34);
}

TEST_F(DateEntry, DateErrorBlinksAndKeepsTheText) {
    ProgramRun run = single("\"2/30/90\" Enter");
    int shown = 0;
    // The message is written and wiped three times with a pause after each, so only three of those
    // pauses hold the text.
    for (const auto& snap : run.snapshots)
        if (snap["reason"] == "pause" && textAt(snap, 25, 35, 10) == "DATE ERROR") {
            ++shown;
            EXPECT_EQ(fgAt(snap, 25, 35), 12);
            EXPECT_EQ(bgAt(snap, 25, 35), 0);
        }
    EXPECT_EQ(shown, 3);
    const auto& s = run.lastKeyWait();
    EXPECT_EQ(textAt(s, 10, 34, 7), "2/30/90");
    EXPECT_EQ(textAt(s, 25, 35, 11), "           ");
    // The field opens in column 34 and its 7 characters are kept, so the cursor stands at 41,
    // ready to correct them.
    EXPECT_EQ(s["cursor"]["col"], 41);
}

TEST_F(DateEntry, HomeAtTheConfirmationEditsTheSameDate) {
    ProgramRun run = single("\"10/6/90\" Enter Home");
    const auto& s = run.lastKeyWait();
    EXPECT_EQ(s["cursor"]["row"], 10);
    EXPECT_EQ(s["cursor"]["col"], 41);
    EXPECT_EQ(textAt(s, 13, 30, 17), "Sat - Oct 6, 1990");  // not cleared
}

TEST_F(DateEntry, WaysOut) {
    // Esc in the field and Esc at the confirmation restart: splash and menu.
    for (const char* keys : {"Esc", "Home", "\"10/6/90\" Enter Esc", "\"10/6/90\" Enter End"}) {
        ProgramRun run = single(keys);
        const auto& s = run.lastKeyWait();
        EXPECT_EQ(textAt(s, 5, 33, 14), "WELCOME TO THE") << keys;
        // Row 23 holds the first menu entry: the program is back at its start, waiting in the
        // menu.
        EXPECT_EQ(s["cursor"]["row"], 23);
    }
    // Ctrl+Left draws the menu over the date screen.
    ProgramRun run = single("\"10/6/90\" CtrlLeft");
    const auto& s = run.lastKeyWait();
    EXPECT_EQ(textAt(s, 8, 30, 23), "ENTER DATE (ie-10/6/90)");
    EXPECT_EQ(textAt(s, 20, 35, 10), "--:MENU:--");
    EXPECT_EQ(textAt(s, 23, 11, 17), "BEGIN EXECUTION -");
    EXPECT_EQ(fgAt(s, 23, 11), 10);
    EXPECT_EQ(bgAt(s, 23, 11), 0);
    EXPECT_EQ(bgAt(s, 23, 5), 1);  // the date screen around the labels
}

TEST_F(DateEntry, UpDropsWhatWasTypedAndPgDnAccepts) {
    ProgramRun up = single("\"10/6/90\" Up");
    EXPECT_EQ(textAt(up.lastKeyWait(), 10, 34, 8), "10/6/90 ");  // shown, but not kept
    ProgramRun enter = single("\"10/6/90\" Up Enter");
    EXPECT_EQ(textAt(enter.lastKeyWait(), 13, 30, 5), "     ");  // empty text: nothing parsed
    ProgramRun pgdn = single("\"1/1/80\" PgDn");
    EXPECT_EQ(textAt(pgdn.lastKeyWait(), 13, 30, 17), "Tue - Jan 1, 1980");
}

}  // namespace
}  // namespace quorvale::testing
