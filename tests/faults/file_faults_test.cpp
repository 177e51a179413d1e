// Every file call of the program's real flows failed at every use with the
// operating system's errors: the program goes on, each failure reaches the
// error screen with its code or the local handling of the two file reads,
// and LOCFILE.DAT is always the old file or the new one, whole.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "core/error_positions.h"
#include "faults/fault_harness.h"
#include "locations/city_file.h"
#include "platform/failure.h"

namespace quorvale::testing {
namespace {

// Hand-edited, so the start-up rewrites it in its canonical form.
const std::string handEdited = "Lakeside\r\n44.500001\r\n-93.25\r\nY\r\nYes\r\n";

// Long enough to take several reads: a failing read then cuts it between records.
std::string cityFile() {
    std::ostringstream file;
    for (int i = 1; i <= 150; ++i)
        file << "Town number " << i << " of the lake country\r\n " << 25 + i * 0.125 << ", "
             << -(70 + i * 0.25) << "\r\n";
    return file.str();
}

struct Flow {
    const char* name;
    const char* keys;
};
const Flow flows[] = {
    {"start-up", ""},
    {"location editor", R"(Down Enter "e" "North " End)"},
    {"city list", R"(Right Right Enter "5" Enter)"},
    {"prime-times table on paper",
     R"(Down Down Down Enter "y" Enter "n" Enter Space "10/6/90" Enter Enter Space)"},
};

struct Fault {
    int error;
    Mode mode;
};

std::vector<Fault> faultsFor(Call call) {
    const int errors[] = {ENOSPC, EDQUOT,  EFBIG,  EACCES, EPERM,  EROFS,        EIO,
                          ENOENT, ENOTDIR, EMFILE, ENFILE, EISDIR, ENAMETOOLONG, EBUSY};
    std::vector<Fault> faults;
    for (int error : errors) {
        faults.push_back({error, Mode::once});
        faults.push_back({error, Mode::fromThenOn});
    }
    // Only reads and writes are interrupted on the way; they are tried again.
    if (call == Call::read || call == Call::write) faults.push_back({EINTR, Mode::once});
    if (call == Call::write) {
        faults.push_back({ENOSPC, Mode::diskFills});
        faults.push_back({EDQUOT, Mode::diskFills});
    }
    return faults;
}

const char* modeName(Mode m) {
    return m == Mode::once ? "once" : m == Mode::fromThenOn ? "from then on" : "disk fills";
}

struct FaultyMachine {
    TempDir dir;
    MemoryPrinter printer;
    FaultyCalls os;
    FaultyMachine() {
        dir.write("LOCFILE.DAT", handEdited);
        dir.write("CITY_LOC.DAT", cityFile());
        os.committed = handEdited;
    }
    FaultRun run(const char* keys) { return runWithFaults(dir, os, printer, keys); }
};

// The error screens shown, one line per screen (each shows its line three times).
std::vector<std::string> errorScreens(const FaultRun& run) {
    std::vector<std::string> lines;
    for (const Seen& s : run.seen)
        if (!s.errorLine.empty()) lines.push_back(s.errorLine);
    std::vector<std::string> screens;
    for (std::size_t i = 0; i < lines.size(); i += 3) {
        screens.push_back(lines[i]);
        if (i + 2 >= lines.size() || lines[i + 1] != lines[i] || lines[i + 2] != lines[i])
            ADD_FAILURE() << "an error screen that did not show its line three times: " << lines[i];
    }
    return screens;
}

// The first key wait at or after a snapshot, and whether an error screen came before it.
const Seen* nextKeyWait(const FaultRun& run, std::size_t from, bool* errorBefore) {
    *errorBefore = false;
    for (std::size_t i = from; i < run.seen.size(); ++i) {
        if (run.seen[i].keyWait) return &run.seen[i];
        *errorBefore |= !run.seen[i].errorLine.empty();
    }
    return nullptr;
}

std::string expectedLine(const Injection& f) {
    return errorLine(errorCodeForErrno(f.error), f.stage == Stage::locationSave
                                                     ? ErrorPosition::locationSave
                                                     : ErrorPosition::cityFileOpen);
}

void judge(const FaultyMachine& m, const FaultRun& run, const Fault& fault, const FaultRun& clean,
           const std::string& cleanFile) {
    EXPECT_FALSE(m.os.runaway);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.keysLeft, 0u);
    EXPECT_EQ(m.os.violations, "");
    EXPECT_EQ(m.dir.read("LOCFILE.DAT"), m.os.committed);
    EXPECT_EQ(m.dir.temporariesLeft(), 0);
    ASSERT_FALSE(m.os.injections.empty()) << "the fault never struck";

    if (fault.error == EINTR) {
        // Tried again: nothing to see.
        EXPECT_EQ(errorScreens(run).size(), 0u);
        EXPECT_EQ(run.seen.size(), clean.seen.size());
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), cleanFile);
        return;
    }
    std::vector<std::string> expectedScreens;
    for (const Injection& f : m.os.injections) {
        SCOPED_TRACE(std::string(callName(f.call)) + " use " + std::to_string(f.use));
        bool errorBefore = false;
        const Seen* next = nextKeyWait(run, f.snapshotsBefore, &errorBefore);
        ASSERT_NE(next, nullptr);
        switch (f.stage) {
            case Stage::locationLoad:
                EXPECT_FALSE(errorBefore);
                EXPECT_TRUE(next->editorQuestion) << "the location editor did not open";
                break;
            case Stage::cityRead:
                EXPECT_FALSE(errorBefore);
                EXPECT_TRUE(next->cityList) << "the city list did not follow";
                break;
            case Stage::locationSave:
            case Stage::cityOpen:
                expectedScreens.push_back(expectedLine(f));
                ASSERT_LT(f.snapshotsBefore, run.seen.size());
                EXPECT_EQ(run.seen[f.snapshotsBefore].errorLine, expectedLine(f));
                // Then the program starts again: the menu, or the editor
                // when the start's own load meets the fault too.
                EXPECT_TRUE(next->splash || (fault.mode != Mode::once && next->editorQuestion));
                break;
        }
    }
    EXPECT_EQ(errorScreens(run), expectedScreens);
}

TEST(FileFaults, EveryCallFailingAtEveryUseInEveryFlow) {
    int runs = 0;
    int struck[4] = {};  // failures met in each stage, so that none goes untried
    for (const Flow& flow : flows) {
        FaultyMachine cleanMachine;
        const FaultRun clean = cleanMachine.run(flow.keys);
        ASSERT_EQ(clean.status, 3) << flow.name;
        ASSERT_TRUE(cleanMachine.os.injections.empty());
        const std::string cleanFile = cleanMachine.dir.read("LOCFILE.DAT");
        for (Call call : allCalls) {
            const int uses = cleanMachine.os.uses[static_cast<int>(call)];
            for (int use = 1; use <= uses; ++use) {
                for (const Fault& fault : faultsFor(call)) {
                    SCOPED_TRACE(std::string(flow.name) + ": " + callName(call) + " use " +
                                 std::to_string(use) + " of " + std::to_string(uses) + ", " +
                                 std::strerror(fault.error) + ", " + modeName(fault.mode));
                    FaultyMachine m;
                    m.os.failing = call;
                    m.os.failAt = use;
                    m.os.error = fault.error;
                    m.os.mode = fault.mode;
                    const FaultRun run = m.run(flow.keys);
                    judge(m, run, fault, clean, cleanFile);
                    for (const Injection& f : m.os.injections) ++struck[static_cast<int>(f.stage)];
                    ++runs;
                }
            }
        }
    }
    for (int stage = 0; stage < 4; ++stage) EXPECT_GT(struck[stage], 0) << "stage " << stage;
    RecordProperty("runs", runs);
}

// Real refusals of the file system, not injected: a directory where a data
// file should be, and a data directory that is not there.
TEST(FileFaults, DirectoriesInPlaceOfTheDataFiles) {
    const char* newLocation = R"("n" "Camp" Enter "35" Enter "-100" End)";
    {
        // LOCFILE.DAT a directory: it cannot be read, so the editor opens,
        // and it cannot be replaced, so filing shows the error screen.
        FaultyMachine m;
        std::filesystem::remove(m.dir.file("LOCFILE.DAT"));
        std::filesystem::create_directory(m.dir.file("LOCFILE.DAT"));
        const FaultRun run = m.run(newLocation);
        EXPECT_EQ(run.status, 3);
        ASSERT_FALSE(run.seen.empty());
        EXPECT_TRUE(run.seen.front().editorQuestion);
        EXPECT_EQ(errorScreens(run), std::vector<std::string>{errorLine(75, 610)});
        EXPECT_TRUE(run.seen.back().editorQuestion);
        EXPECT_TRUE(std::filesystem::is_directory(m.dir.file("LOCFILE.DAT")));
        EXPECT_EQ(m.dir.temporariesLeft(), 0);
    }
    {
        // CITY_LOC.DAT a directory: not a file the list can open (75), and
        // the location stays as it was.
        FaultyMachine m;
        std::filesystem::remove(m.dir.file("CITY_LOC.DAT"));
        std::filesystem::create_directory(m.dir.file("CITY_LOC.DAT"));
        const FaultRun run = m.run(R"(Right Right Enter "5" Enter)");
        EXPECT_EQ(run.status, 3);
        ASSERT_FALSE(errorScreens(run).empty());
        EXPECT_EQ(errorScreens(run).front(), errorLine(75, 710));
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), "Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n");
    }
    {
        // No data directory at all: the editor opens, and filing fails with 53.
        TempDir gone;
        FaultyCalls os;
        MemoryPrinter printer;
        std::filesystem::remove_all(gone.path());
        const FaultRun run = runWithFaults(gone, os, printer, newLocation);
        EXPECT_EQ(run.status, 3);
        EXPECT_TRUE(run.seen.front().editorQuestion);
        EXPECT_EQ(errorScreens(run), std::vector<std::string>{errorLine(53, 610)});
    }
}

}  // namespace
}  // namespace quorvale::testing
