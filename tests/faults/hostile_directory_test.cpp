// A data directory that someone else can write, or that holds odd files:
// links planted where the program writes, links, FIFOs and devices in the
// place of the data files, files far too long, leftovers of killed saves and
// paths at the system's limit. No file outside the data directory is ever
// written, no start blocks, and the program reads no more than it needs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "faults/fault_harness.h"
#include "locations/location_file.h"
#include "platform/failure.h"
#include "platform/forwarding_file_calls.h"
#include "platform/printer_sinks.h"
#include "support/locations.h"

namespace quorvale::testing {
namespace {

namespace fs = std::filesystem;

const std::string victimText = "someone else's file\n";
const char* cityPick = R"(Right Right Enter "1" Enter)";
const std::string eureka = "Eureka\r\n 40.8 \r\n-124.16 \r\nY\r\n???\r\n";

struct Start {
    bool editor = false;  // the first screen asked for a new location
    bool menu = false;    // the first screen was the splash screen and menu
    std::vector<std::string> errors;
};

// The calls of the program through a layer that can plant a link at the
// path of the first file the program creates, just before it is created.
class PlantingCalls final : public ForwardingFileCalls {
  public:
    std::string linkTarget;  // empty: nothing is planted
    int created = 0;
    int open(const std::string& path, int flags, int mode) override {
        if ((flags & O_CREAT) && !linkTarget.empty() && created++ == 0)
            fs::create_symlink(linkTarget, path);
        return real().open(path, flags, mode);
    }
    long read(int fd, char* b, unsigned long n) override {
        const long got = real().read(fd, b, n);
        if (got > 0) bytesRead += static_cast<std::size_t>(got);
        return got;
    }
    int fsync(int) override { return 0; }
    std::size_t bytesRead = 0;
};

Start runIn(const std::string& directory, const char* keys, OsFileCalls* calls = nullptr) {
    PlantingCalls plain;
    TempDir unused;
    MemoryPrinter printer;
    HeadlessFrontend frontend(keysOf(keys));
    ProgramSession session(frontend, frontend,
                           {.dataDirectory = directory,
                            .printer = {},
                            .printerSink = &printer,
                            .fileCalls = calls ? calls : &plain});
    Start start;
    bool first = true;
    bool inError = false;
    const Machine& machine = session.machine();
    frontend.onSnapshot = [&](const std::string& reason, double) {
        const PcTextScreen& s = machine.text;
        // Each error screen once, however many snapshots it lasts.
        const bool error = screenText(s, 25, 25, 6) == "ERROR-";
        if (error && !inError) start.errors.push_back(screenText(s, 25, 25, 56));
        inError = error;
        if (!first || reason != "key") return;
        first = false;
        start.editor = screenText(s, 12, 13, 26) == "Edit Current Data or Enter";
        start.menu = screenText(s, 5, 33, 14) == "WELCOME TO THE";
    };
    session.run();
    return start;
}

fs::perms modeOf(const std::string& path) { return fs::symlink_status(path).permissions(); }

TEST(HostileDirectory, LinksPlantedWhereTheProgramCreatesItsFileAreNeverFollowed) {
    TempDir dir, elsewhere;
    elsewhere.write("victim", victimText);
    dir.write("CITY_LOC.DAT", "Eureka\r\n 40.8, -124.16\r\n");
    {
        // The fixed name of old, planted beforehand.
        dir.write("LOCFILE.DAT", lakesideFile);
        fs::create_symlink(elsewhere.file("victim"), dir.file("LOCFILE.DAT.new"));
        EXPECT_TRUE(runIn(dir.path(), "").menu);
        EXPECT_EQ(elsewhere.read("victim"), victimText);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir.file("LOCFILE.DAT"))));
    }
    for (const char* keys : {"", cityPick}) {
        // Whatever name the temporary file gets, a link planted there at the
        // last moment is passed over for another name.
        dir.write("LOCFILE.DAT", lakesideFile);
        PlantingCalls planting;
        planting.linkTarget = elsewhere.file("victim");
        const Start start = runIn(dir.path(), keys, &planting);
        EXPECT_TRUE(start.menu) << keys;
        EXPECT_TRUE(start.errors.empty()) << keys;
        EXPECT_EQ(elsewhere.read("victim"), victimText) << keys;
        EXPECT_EQ(dir.read("LOCFILE.DAT"), *keys ? eureka : lakesideFile) << keys;
    }
}

TEST(HostileDirectory, TheDefaultPrinterFileIsNeverALink) {
    TempDir dir, elsewhere;
    elsewhere.write("victim", victimText);
    dir.write("LOCFILE.DAT", lakesideFile);
    fs::create_symlink(elsewhere.file("victim"), dir.file("PRINTER.TXT"));
    auto sink = makePrinterSink(dir.file("PRINTER.TXT"), {1, 2}, PrinterPath::noLinks);
    try {
        sink->writeJobPart("line\r\n");
        ADD_FAILURE() << "the link was opened";
    } catch (const PlatformFailure& f) {
        EXPECT_EQ(f.errorCode, ErrorCode::printerTimeout);
    }
    EXPECT_EQ(elsewhere.read("victim"), victimText);
    // A path the user names is taken as given, links and all.
    auto named = makePrinterSink(dir.file("PRINTER.TXT"), {1, 2}, PrinterPath::asGiven);
    named->writeJobPart("line\r\n");
    named->finishJob();
    EXPECT_EQ(elsewhere.read("victim"), victimText + "line\r\n");
}

TEST(HostileDirectory, ASaveKeepsTheFilesMode) {
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0664)}) {
        TempDir dir;
        dir.write("LOCFILE.DAT", lakesideFile);
        fs::permissions(dir.file("LOCFILE.DAT"), mode);
        EXPECT_TRUE(runIn(dir.path(), "").menu);
        EXPECT_EQ(modeOf(dir.file("LOCFILE.DAT")), mode);
    }
}

TEST(HostileDirectory, ALinkIsFollowedOnlyToAPrivateFileOfTheUsersOwn) {
    {
        // Into a directory of the user's own that no one else may write: the
        // file there is replaced, and the link stays a link.
        TempDir dir, home;
        fs::permissions(home.path(), fs::perms(0700));
        home.write("mine.dat", lakesideFile);
        fs::permissions(home.file("mine.dat"), fs::perms(0600));
        fs::create_symlink(home.file("mine.dat"), dir.file("LOCFILE.DAT"));
        dir.write("CITY_LOC.DAT", "Eureka\r\n 40.8, -124.16\r\n");
        const Start start = runIn(dir.path(), cityPick);
        EXPECT_TRUE(start.menu);
        EXPECT_TRUE(start.errors.empty());
        EXPECT_TRUE(fs::is_symlink(dir.file("LOCFILE.DAT")));
        EXPECT_EQ(home.read("mine.dat"), eureka);
        EXPECT_EQ(modeOf(home.file("mine.dat")), fs::perms(0600));
        EXPECT_EQ(home.temporariesLeft(), 0);
    }
    {
        // Into a directory that others may write, to a device, to a
        // directory, or nowhere: the file is unusable, the editor opens, and
        // filing from it fails without writing through the link.
        TempDir dir, shared;
        fs::permissions(shared.path(), fs::perms(0777));
        shared.write("theirs.dat", lakesideFile);
        fs::create_directory(shared.file("sub"));
        for (const std::string& target : {shared.file("theirs.dat"), std::string("/dev/null"),
                                          shared.file("sub"), shared.file("missing")}) {
            fs::remove(dir.file("LOCFILE.DAT"));
            fs::create_symlink(target, dir.file("LOCFILE.DAT"));
            const Start start = runIn(dir.path(), R"("n" "Camp" Enter "35" Enter "-100" End)");
            EXPECT_TRUE(start.editor) << target;
            EXPECT_FALSE(start.errors.empty()) << target;
            EXPECT_TRUE(fs::is_symlink(dir.file("LOCFILE.DAT"))) << target;
            EXPECT_EQ(dir.temporariesLeft(), 0);
        }
        EXPECT_EQ(shared.read("theirs.dat"), lakesideFile);
        EXPECT_FALSE(fs::exists(shared.file("missing")));
    }
}

TEST(HostileDirectory, OnlyRegularFilesAreReadAndOnlyUpToALimit) {
    {
        // A FIFO, a device or a file past the limit as LOCFILE.DAT: the
        // editor opens at once, nothing blocks and little is read.
        TempDir dir;
        const auto fifo = [&] { ::mkfifo(dir.file("LOCFILE.DAT").c_str(), 0600); };
        const auto zero = [&] { fs::create_symlink("/dev/zero", dir.file("LOCFILE.DAT")); };
        const auto huge = [&] {
            dir.write("LOCFILE.DAT", lakesideFile);
            fs::resize_file(dir.file("LOCFILE.DAT"), std::uintmax_t{2} << 30);
        };
        const auto justOver = [&] {
            dir.write("LOCFILE.DAT", lakesideFile + std::string(locationFileLimit, ' '));
        };
        int which = 0;
        for (const std::function<void()>& make :
             std::vector<std::function<void()>>{fifo, zero, huge, justOver}) {
            fs::remove(dir.file("LOCFILE.DAT"));
            make();
            PlantingCalls counting;
            const Start start = runIn(dir.path(), "", &counting);
            EXPECT_TRUE(start.editor) << which;
            EXPECT_LE(counting.bytesRead, locationFileLimit + 4096) << which;
            ++which;
        }
    }
    {
        // A LOCFILE.DAT just within the limit is read.
        TempDir dir;
        dir.write("LOCFILE.DAT",
                  lakesideFile + std::string(locationFileLimit - std::strlen(lakesideFile), ' '));
        EXPECT_TRUE(runIn(dir.path(), "").menu);
    }
    {
        // CITY_LOC.DAT a FIFO or a device: the list cannot open it (68), and
        // no read blocks.
        for (const bool fifo : {true, false}) {
            TempDir dir;
            dir.write("LOCFILE.DAT", lakesideFile);
            if (fifo)
                ::mkfifo(dir.file("CITY_LOC.DAT").c_str(), 0600);
            else
                fs::create_symlink("/dev/zero", dir.file("CITY_LOC.DAT"));
            const Start start = runIn(dir.path(), cityPick);
            ASSERT_FALSE(start.errors.empty()) << fifo;
            EXPECT_EQ(start.errors.front(), errorLine(68, 710)) << fifo;
            EXPECT_EQ(dir.read("LOCFILE.DAT"), lakesideFile);
        }
    }
    {
        // A CITY_LOC.DAT far past its limit: the list reads what lies within it.
        TempDir dir;
        dir.write("LOCFILE.DAT", lakesideFile);
        dir.write("CITY_LOC.DAT", "Eureka\r\n 40.8, -124.16\r\n");
        fs::resize_file(dir.file("CITY_LOC.DAT"), std::uintmax_t{1} << 30);
        PlantingCalls counting;
        const Start start = runIn(dir.path(), cityPick, &counting);
        EXPECT_TRUE(start.errors.empty());
        EXPECT_EQ(dir.read("LOCFILE.DAT"), eureka);
        EXPECT_LE(counting.bytesRead, cityFileLimit + 2 * locationFileLimit);
    }
}

TEST(HostileDirectory, LeftoversOfKilledSavesGoAtTheNextStart) {
    TempDir dir, elsewhere;
    dir.write("LOCFILE.DAT", lakesideFile);
    dir.write("LOCF~a1B2c3", "half a loc");
    dir.write("LOCF~zzzzzz", "");
    // Not the program's: a link with such a name, and other names.
    elsewhere.write("victim", victimText);
    fs::create_symlink(elsewhere.file("victim"), dir.file("LOCF~linked"));
    dir.write("LOCF~short", "x");
    dir.write("LOCFILE.DAT.new", "x");
    EXPECT_TRUE(runIn(dir.path(), "").menu);
    EXPECT_EQ(dir.temporariesLeft(), 1);  // the link, left alone
    EXPECT_TRUE(fs::is_symlink(dir.file("LOCF~linked")));
    EXPECT_EQ(elsewhere.read("victim"), victimText);
    EXPECT_TRUE(dir.exists("LOCF~short"));
    EXPECT_TRUE(dir.exists("LOCFILE.DAT.new"));
}

TEST(HostileDirectory, ADataDirectoryAtThePathLimitStillWorks) {
    // A directory path of 4,083 characters: LOCFILE.DAT's path is 4,095,
    // the most the system takes, and the temporary file's must fit too.
    TempDir root;
    std::string path = root.path();
    while (path.size() < 4083) {
        const std::size_t step = std::min<std::size_t>(200, 4083 - path.size() - 1);
        path += "/" + std::string(step, 'd');
        fs::create_directory(path);
    }
    ASSERT_EQ(path.size(), 4083u);
    std::ofstream(path + "/LOCFILE.DAT", std::ios::binary) << lakesideFile;
    EXPECT_TRUE(runIn(path, "").menu);
    std::ifstream in(path + "/LOCFILE.DAT", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), lakesideFile);
}

}  // namespace
}  // namespace quorvale::testing
