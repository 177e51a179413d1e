// "PRINT PRIME TIMES -": the questions, the table on the screen and on paper.
#include <gtest/gtest.h>

#include "core/error_positions.h"
#include "platform/printer_sinks.h"
#include "support/locations.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

// Answers the questions before the prime-times table and compares what reaches the screen and the
// printer. The keys must follow a fixed order: hard copy, block of dates, a key at the printer
// prompt if hard copy was chosen, then one or two dates, each with a key to confirm it. A script
// that leaves one out feeds its later keys to the wrong question.
struct PrimeTimesTable : ::testing::Test {
    TestMachine m;
    void SetUp() override { m.dir.write("LOCFILE.DAT", riverFile); }
    // From the menu to "PRINT PRIME TIMES -".
    ProgramRun table(const std::string& keys) { return m.run("Down Down Down Enter " + keys); }
};

TEST_F(PrimeTimesTable, OneDateOnScreenAndPaper) {
    ProgramRun run = table("\"y\" Enter \"N\" Enter Space \"10/6/90\" Enter Enter");
    const auto& s = run.lastKeyWait();
    EXPECT_EQ(textAt(s, 9, 20, 35), "    DATE                PRIME TIMES");
    // 19 blanks, 17 for the date, then 5 + 5 and 4 + 6 for the gaps and times: 56 columns.
    EXPECT_EQ(rowText(s, 11).substr(0, 56), std::string(19, ' ') + "Sat - Oct 6, 1990" +
                                                std::string(5, ' ') + " 2:48" +
                                                std::string(4, ' ') + " 15:12");
    EXPECT_EQ(textAt(s, 25, 10, 29), "Eastern Daylight Savings Time");
    EXPECT_EQ(fgAt(s, 11, 20), 14);
    EXPECT_EQ(bgAt(s, 11, 20), 1);
    // Paper has its own spacing, with gaps of 7 and 8 blanks where the screen has 5 and 4, so each
    // layout needs its own check.
    const std::string paper = std::string(21, ' ') + "   DATE                   PRIME TIMES\n\n" +
                              std::string(19, ' ') + "Sat - Oct 6, 1990" + std::string(7, ' ') +
                              " 2:48" + std::string(8, ' ') + " 15:12\n\n" + std::string(19, ' ') +
                              "Eastern Daylight Savings Time\n";
    EXPECT_EQ(m.printer.printed, paper);
    // The key after the table restarts the program.
    ProgramRun after = table("\"y\" Enter \"N\" Enter Space \"10/6/90\" Enter Enter Space");
    EXPECT_EQ(textAt(after.lastKeyWait(), 5, 33, 14), "WELCOME TO THE");
}

TEST_F(PrimeTimesTable, QuestionsAskAgainOnOtherAnswers) {
    ProgramRun run = table("\"x\" Enter Enter");
    const auto& s = run.lastKeyWait();
    EXPECT_EQ(textAt(s, 10, 20, 29), "Do you want hard copy? (Y/N)-");
    EXPECT_EQ(s["cursor"]["row"], 10);
    // 20 + 29 = 49, right behind the question. The empty answer is refused just as the x was.
    EXPECT_EQ(s["cursor"]["col"], 49);
    // Up on the block question goes back to the first question, on a cleared screen.
    ProgramRun up = table("\"n\" Enter Up");
    const auto& u = up.lastKeyWait();
    EXPECT_EQ(rowText(u, 12), std::string(80, ' '));
    EXPECT_EQ(u["cursor"]["row"], 10);
    // Up at the printer prompt: the same.
    ProgramRun printer = table("\"y\" Enter \"n\" Enter Up");
    const auto& p = printer.lastKeyWait();
    EXPECT_EQ(rowText(p, 14), std::string(80, ' '));
    EXPECT_EQ(p["cursor"]["row"], 10);
}

TEST_F(PrimeTimesTable, TwentyDatesScrollUnderTheZoneLabel) {
    ProgramRun run =
        table("\"n\" Enter \"y\" Enter \"10/1/90\" Enter Enter \"10/20/90\" Enter Enter");
    const auto& s = run.lastKeyWait();
    // One date puts the heading on row 9 and the date on row 11. Here both stand seven rows
    // higher, and the twentieth date lands on row 4 + 19 = 23.
    EXPECT_EQ(textAt(s, 2, 20, 35), "    DATE                PRIME TIMES");
    EXPECT_EQ(textAt(s, 4, 20, 17), "Mon - Oct 1, 1990");
    EXPECT_EQ(textAt(s, 23, 20, 18), "Sat - Oct 20, 1990");
    EXPECT_EQ(rowText(s, 24), std::string(80, ' '));
    EXPECT_EQ(textAt(s, 25, 10, 29), "Eastern Daylight Savings Time");
    EXPECT_TRUE(m.printer.printed.empty());
}

TEST_F(PrimeTimesTable, EndBeforeStartAsksBothAgain) {
    ProgramRun run =
        table("\"n\" Enter \"y\" Enter \"10/2/90\" Enter Enter \"10/1/90\" Enter Enter");
    int shown = 0;
    for (const auto& snap : run.snapshots)
        if (textAt(snap, 25, 26, 29) == "END DATE LESS THAN START DATE") ++shown;
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(textAt(run.lastKeyWait(), 6, 31, 16), "Enter Start Date");
}

TEST_F(PrimeTimesTable, APrinterThatCannotBeWrittenShowsTheErrorScreen) {
    // A directory cannot be opened for writing as a file. The sink has to outlive the run, as only
    // a plain pointer to it is handed over.
    auto sink = makePrinterSink(m.dir.path(), ErrorPosition::printer);  // a directory
    m.printerSink = sink.get();
    ProgramRun run = table("\"y\" Enter \"n\" Enter Space \"10/6/90\" Enter Enter");
    bool shown = false;
    // The message is gone again once the program has restarted, so all snapshots are searched, not
    // just the last.
    for (const auto& snap : run.snapshots)
        shown |= textAt(snap, 25, 25, 25) == "ERROR-  24  IN LINE  530 ";
    EXPECT_TRUE(shown);
    EXPECT_EQ(textAt(run.lastKeyWait(), 5, 33, 14), "WELCOME TO THE");
}

}  // namespace
}  // namespace quorvale::testing
