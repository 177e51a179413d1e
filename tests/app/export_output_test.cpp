// Where the export writes: a descriptor it names is written as it is, the
// data directory's own files are never an output, a full disk has a status
// of its own, and a run ended by a signal or killed leaves no temporary file
// that stays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/whole_file.h"
#include "support/locations.h"
#include "support/run_command.h"
#include "support/shell_command.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

const std::string binary = QUORVALE_BINARY;
const std::string shortRun =
    "export --lat 41.85 --lon -87.65 --from 2027-05-01 --days 2 --format csv";

TEST(ExportOutput, ANamedDescriptorIsWrittenAsItIsNeverReplaced) {
    TempDir dir;
    dir.write("app.log", "old\n");
    for (const char* output : {"/dev/stdout", "/proc/self/fd/1", "-"}) {
        dir.write("app.log", "old\n");
        const ShellResult run = runShell("'" + binary + "' " + shortRun + " --output " + output +
                                         " >> '" + dir.file("app.log") + "'");
        ASSERT_EQ(run.status, 0) << output << ": " << run.output;
        EXPECT_TRUE(dir.read("app.log").starts_with("old\ndate,weekday")) << output;
    }
    const CommandResult closed = runQuorvale(shortRun + " --output /dev/fd/9");
    EXPECT_EQ(closed.status, 2);
    EXPECT_NE(closed.err.find("descriptor 9 is not open"), std::string::npos) << closed.err;
}

TEST(ExportOutput, TheDataDirectorysFilesAreNeverAnOutput) {
    TempDir dir;
    dir.write("LOCFILE.DAT", lakesideFile);
    dir.write("CITY_LOC.DAT", "Lakeside\r\n 44.5 \r\n-93.25 \r\n");
    for (const char* name : {"LOCFILE.DAT", "CITY_LOC.DAT"}) {
        const std::string before = dir.read(name);
        const CommandResult run = runQuorvale("export --here --dir " + shellWord(dir.path()) +
                                              " --output " + shellWord(dir.file(name)));
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_NE(run.err.find("is the data directory's"), std::string::npos) << run.err;
        EXPECT_EQ(dir.read(name), before) << name;
    }
}

// A name as long as the system allows: the temporary file's name is no longer.
TEST(ExportOutput, TheLongestFileNameIsWritten) {
    TempDir dir;
    const std::string name = std::string(251, 'n') + ".csv";
    const CommandResult run = runQuorvale(shortRun + " --output " + shellWord(dir.file(name)));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(dir.read(name).starts_with("date,"));
}

TEST(ExportOutput, AFullDiskHasAStatusOfItsOwn) {
    const CommandResult run = runQuorvale(shortRun + " --output /dev/full");
    EXPECT_EQ(run.status, 4);
    EXPECT_NE(run.err.find("No space left on device"), std::string::npos) << run.err;
}

// Out of memory in the middle of a run: its own status and words, no abort,
// nothing left behind. (The sanitizers' own memory does not fit such a
// limit.)
TEST(ExportOutput, OutOfMemoryHasTheStatusOfAFullDisk) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more memory than the limits";
#endif
    // A century's table holds its rows to align them: some of these limits
    // leave no room for it. Each run ends done or out of room, never with an
    // abort, and leaves nothing behind.
    int outOfRoom = 0;
    for (int limit : {40000, 30000, 25000, 22000, 20000}) {
        TempDir dir;
        const ShellResult run = runShell("ulimit -v " + std::to_string(limit) + "; '" + binary +
                                         "' export --lat 41.85 --lon -87.65 --from 1950-01-01 "
                                         "--days 36525 --format table --output " +
                                         shellWord(dir.file("v.txt")));
        // A limit below what the loader needs stops the program before it
        // runs: nothing of the export's to judge there.
        if (run.output.find("error while loading shared libraries") != std::string::npos) continue;
        EXPECT_TRUE(run.status == 0 || run.status == 4) << limit << ": " << run.output;
        if (run.status == 4) {
            ++outOfRoom;
            EXPECT_NE(run.output.find("out of memory"), std::string::npos) << run.output;
            EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << limit;
        }
    }
    EXPECT_GT(outOfRoom, 0);
}

std::size_t temporariesOf(const TempDir& dir, const std::string& name) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        count += isTemporaryName(entry.path().filename().string(), name);
    return count;
}

// A long run (years of JSON) to the file, started in the background.
pid_t startLongRun(const TempDir& dir, const std::string& name, const char* days) {
    const pid_t child = ::fork();
    if (child == 0) {
        const std::string output = dir.file(name);
        ::execl(binary.c_str(), binary.c_str(), "export", "--lat", "41.85", "--lon", "-87.65",
                "--from", "1900-01-01", "--days", days, "--format", "json", "--output",
                output.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return child;
}

// Until the run's temporary file is there (at most ten seconds).
bool waitForTemporary(const TempDir& dir, const std::string& name) {
    for (int i = 0; i < 1000; ++i) {
        if (temporariesOf(dir, name) > 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(ExportOutput, ASignalTakesTheTemporaryWithItAndEndsTheRunOfIt) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        TempDir dir;
        dir.write("times.json", "old");
        const pid_t run = startLongRun(dir, "times.json", "3650");
        ASSERT_TRUE(waitForTemporary(dir, "times.json")) << signal;
        ::kill(run, signal);
        int status = 0;
        ::waitpid(run, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_EQ(temporariesOf(dir, "times.json"), 0u) << signal;
        EXPECT_EQ(dir.read("times.json"), "old") << signal;
    }
}

TEST(ExportOutput, AKilledRunsTemporaryGoesButNotOneAWriteHolds) {
    TempDir dir;
    // Left by a run killed outright: no write holds it.
    dir.write("tim~Abc123", "half");
    // Being written by another run, which holds its lock.
    dir.write("tim~Held12", "being written");
    const int held = ::open(dir.file("tim~Held12").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const CommandResult run =
        runQuorvale(shortRun + " --output " + shellWord(dir.file("times.json")));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("tim~Abc123")));
    EXPECT_EQ(dir.read("tim~Held12"), "being written");
    EXPECT_TRUE(dir.read("times.json").starts_with("date,"));
    ::close(held);
}

}  // namespace
}  // namespace quorvale::testing
