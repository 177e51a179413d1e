// Which times the program shows: SETTINGS.DAT read (and refused) as the
// data directory's files are, the menu's T switching and saving it, and the
// screens and the printout marked only in accurate mode.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "export/accurate_day_times.h"
#include "shell/times_setting.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

constexpr const char* chicagoFile = "Chicago\r\n 41.85 \r\n-87.65 \r\nY\r\nYes\r\n";

TimesMode readFrom(const TempDir& dir) {
    Files files;
    files.directory = dir.path();
    return readTimesSetting(files);
}

TEST(TimesSetting, OnlyAPlainSmallFileNamingAccurateGivesAccurate) {
    const std::string accurate = "TIMES=ACCURATE\r\n";
    struct Case {
        const char* what;
        std::string content;
        TimesMode expected;
    };
    const std::vector<Case> cases{
        {"as written", accurate, TimesMode::accurate},
        {"any case, blanks, no line end", "  times=Accurate \t", TimesMode::accurate},
        {"classic", "TIMES=CLASSIC\r\n", TimesMode::classic},
        {"empty", "", TimesMode::classic},
        {"another word", "TIMES=ACCURATELY\r\n", TimesMode::classic},
        {"on a later line", "\r\nTIMES=ACCURATE\r\n", TimesMode::classic},
        {"binary", std::string("\0\xff\x1a", 3), TimesMode::classic},
        {"longer than the limit", accurate + std::string(settingsFileLimit, ' '),
         TimesMode::classic},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write(settingsFileName, c.content);
        EXPECT_EQ(readFrom(dir), c.expected) << c.what;
    }
    TempDir none;
    EXPECT_EQ(readFrom(none), TimesMode::classic) << "missing";
}

TEST(TimesSetting, NothingButARegularFileIsRead) {
    TempDir dir;
    dir.write("elsewhere", "TIMES=ACCURATE\r\n");
    // A link planted in the data directory, even to a file that says accurate.
    ASSERT_EQ(::symlink(dir.file("elsewhere").c_str(), dir.file(settingsFileName).c_str()), 0);
    EXPECT_EQ(readFrom(dir), TimesMode::classic) << "a link";
    std::filesystem::remove(dir.file(settingsFileName));
    // A FIFO with no writer would hold up a reading open: never opened so.
    ASSERT_EQ(::mkfifo(dir.file(settingsFileName).c_str(), 0600), 0);
    EXPECT_EQ(readFrom(dir), TimesMode::classic) << "a FIFO";
    std::filesystem::remove(dir.file(settingsFileName));
    std::filesystem::create_directory(dir.file(settingsFileName));
    EXPECT_EQ(readFrom(dir), TimesMode::classic) << "a directory";
    std::filesystem::remove(dir.file(settingsFileName));
    dir.write(settingsFileName, "TIMES=ACCURATE\r\n");
    ::chmod(dir.file(settingsFileName).c_str(), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(readFrom(dir), TimesMode::classic) << "unreadable";
    }
}

TEST(TimesSetting, SavingNeverWritesThroughAPlantedLink) {
    TempDir dir;
    TempDir other;
    other.write("victim", "kept\n");
    ::chmod(other.path().c_str(), 0777);
    ASSERT_EQ(::symlink(other.file("victim").c_str(), dir.file(settingsFileName).c_str()), 0);
    Files files;
    files.directory = dir.path();
    EXPECT_FALSE(saveTimesSetting(files, TimesMode::accurate));
    EXPECT_EQ(other.read("victim"), "kept\n");
}

// T on the menu switches the times, says so in the title and keeps the
// mode in SETTINGS.DAT for the next start; the chart and the printed table
// carry the mark only in accurate mode.
TEST(TimesMode, TheMenusKeySwitchesAndTheNextStartKeepsIt) {
    exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
    TestMachine machine;
    machine.dir.write("LOCFILE.DAT", chicagoFile);
    machine.accurateTimes = accurate.source;

    // Classic first: the chart's title row as ever.
    ProgramRun run = machine.run(R"(Enter "3/14/27" Enter Enter)");
    EXPECT_EQ(textAt(run.lastKeyWait(), 1, 1, 40), "       ORVANDE FISHING TIME FORECASTER  ");
    EXPECT_FALSE(machine.dir.exists(settingsFileName));

    run = machine.run(R"("t" Enter "3/14/27" Enter Enter)");
    EXPECT_EQ(machine.dir.read(settingsFileName), "TIMES=ACCURATE\r\n");
    EXPECT_EQ(textAt(run.lastKeyWait(), 1, 1, 40), "ORVANDE FISHING TIME FORECASTER ACCURATE");

    // The next start reads the mode: the printed table is marked.
    run = machine.run(R"(Down Down Down Enter "y" Enter "n" Enter "x" "3/14/27" Enter Enter "x")");
    EXPECT_NE(machine.printer.printed.find("PRIME TIMES    ACCURATE"), std::string::npos)
        << machine.printer.printed;

    // And back to classic: nothing marked.
    machine.printer.printed.clear();
    run = machine.run(
        R"("T" Down Down Down Enter "y" Enter "n" Enter "x" "3/14/27" Enter Enter "x")");
    EXPECT_EQ(machine.dir.read(settingsFileName), "TIMES=CLASSIC\r\n");
    EXPECT_EQ(machine.printer.printed.find("ACCURATE"), std::string::npos);
    EXPECT_NE(machine.printer.printed.find("PRIME TIMES"), std::string::npos);
}

// The frontend's title names the times in force, and in classic times a
// location outside the classic rules' range is said to be served by the
// accurate ones.
TEST(TimesMode, TheTitleNamesTheTimes) {
    exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
    HeadlessFrontend frontend(keysOf(""));
    Machine machine(frontend, frontend);
    machine.title = "menu";
    Context ctx(machine);
    ctx.choice.classic = classicTimesSource();
    ctx.choice.accurate = accurate.source;
    struct Case {
        TimesMode mode;
        float latitude;
        float longitude;
        const char* title;
    };
    const Case cases[] = {
        {TimesMode::classic, 41.85f, -87.65f, "quorvale (classic times) - menu"},
        {TimesMode::classic, -33.87f, 151.21f,
         "quorvale (classic times; outside their range, accurate times serve this location) - "
         "menu"},
        {TimesMode::classic, 50.5f, -87.65f,
         "quorvale (classic times; outside their range, accurate times serve this location) - "
         "menu"},
        {TimesMode::accurate, -33.87f, 151.21f, "quorvale (accurate times) - menu"},
    };
    for (const Case& c : cases) {
        chooseTimes(ctx, c.mode);
        ctx.state.location.latitude = c.latitude;
        ctx.state.location.longitude = c.longitude;
        nameTimes(ctx);
        EXPECT_EQ(shownTitle(machine), c.title);
    }
}

// Without the engine's times (the classic program as the tests run it) T is
// a key like any other and SETTINGS.DAT is neither read nor written.
TEST(TimesMode, WithoutTheEnginesTimesTIsAnyKey) {
    TestMachine machine;
    machine.dir.write("LOCFILE.DAT", chicagoFile);
    machine.dir.write(settingsFileName, "TIMES=ACCURATE\r\n");
    const ProgramRun run = machine.run(R"("t" Enter "3/14/27" Enter Enter)");
    EXPECT_EQ(textAt(run.lastKeyWait(), 1, 8, 31), "ORVANDE FISHING TIME FORECASTER");
    EXPECT_EQ(machine.dir.read(settingsFileName), "TIMES=ACCURATE\r\n");
}

}  // namespace
}  // namespace quorvale::testing
