// "BEGIN EXECUTION -" and "RUN DATE BLOCK -": one chart per date.
#include <gtest/gtest.h>

#include "support/locations.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

// Plays key scripts from the menu and judges the forecast charts by the snapshots left behind.
// chartsShown counts the key waits in chart mode, so the block test can tell how many dates were
// drawn. Where a script runs out of keys, the last key wait is the screen the tests look at.
int chartsShown(const ProgramRun& run) {
    int charts = 0;
    for (const auto& s : run.snapshots) charts += s["reason"] == "key" && s["mode"] == "chart";
    return charts;
}

TEST(ChartCommands, OneDateShowsItsChartThenRestarts) {
    TestMachine m;
    m.dir.write("LOCFILE.DAT", riverFile);
    ProgramRun run = m.run("Enter \"10/6/90\" Enter Enter");
    const auto& chart = run.lastKeyWait();
    ASSERT_EQ(chart["mode"], "chart");
    EXPECT_EQ(chart["background"], 1);
    EXPECT_EQ(chart["palette"], 1);
    EXPECT_EQ(chart["text"][0].get<std::string>().substr(7, 31), "ORVANDE FISHING TIME FORECASTER");
    EXPECT_EQ(chart["text"][1].get<std::string>().substr(12, 21), "For Sat - Oct 6, 1990");
    EXPECT_EQ(chart["text"][24].get<std::string>().substr(9, 29), "Eastern Daylight Savings Time");
    ProgramRun after = m.run("Enter \"10/6/90\" Enter Enter Enter");
    EXPECT_EQ(after.lastKeyWait()["mode"], "text");
    EXPECT_EQ(textAt(after.lastKeyWait(), 5, 33, 14), "WELCOME TO THE");
}

TEST(ChartCommands, BlockGoesDateByDateAndEscEndsIt) {
    TestMachine m;
    m.dir.write("LOCFILE.DAT", riverFile);
    const std::string block = "Right Enter \"10/6/90\" Enter Enter \"10/15/90\" Enter Enter ";
    ProgramRun third = m.run(block + "Enter Space");
    // Enter takes the chart of Oct 6 on to Oct 7 and Space on to Oct 8, where the keys run out:
    // three waits.
    EXPECT_EQ(chartsShown(third), 3);
    EXPECT_EQ(third.lastKeyWait()["text"][1].get<std::string>().substr(12, 21),
              "For Mon - Oct 8, 1990");
    ProgramRun escaped = m.run(block + "Enter Space Esc");
    // Esc goes to the third chart. If it merely moved on, a fourth would be counted here.
    EXPECT_EQ(chartsShown(escaped), 3);
    EXPECT_EQ(textAt(escaped.lastKeyWait(), 5, 33, 14), "WELCOME TO THE");
    // Start equal to the end: one chart.
    ProgramRun one = m.run("Right Enter \"10/6/90\" Enter Enter \"10/6/90\" Enter Enter Left");
    EXPECT_EQ(chartsShown(one), 1);
    EXPECT_EQ(textAt(one.lastKeyWait(), 5, 33, 14), "WELCOME TO THE");
}

}  // namespace
}  // namespace quorvale::testing
