// A printed prime-times table meeting a printer that fails: a full disk, a
// spool file that cannot be opened, a command that fails or dies. Each shows
// the error screen with a printer code, the program starts again, and no
// part of the failed job is left behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "core/error_positions.h"
#include "faults/fault_harness.h"
#include "platform/printer_sinks.h"
#include "support/locations.h"

namespace quorvale::testing {
namespace {

// From the menu: hard copy, one date.
const char* oneDate = R"(Down Down Down Enter "y" Enter "n" Enter Space "10/6/90" Enter Enter)";
// Ten years of dates: the job reaches the printer in several parts.
const char* tenYears =
    R"(Down Down Down Enter "y" Enter "y" Enter Space "1/1/90" Enter Enter "12/31/99" Enter Enter)";
const std::string earlierJob = "earlier job\n";

// The command printer spools its jobs in the temporary directory: a scratch
// one for each run, so that anything left behind shows.
class SpoolDirectory {
  public:
    SpoolDirectory() {
        const char* old = ::getenv("TMPDIR");
        if (old) saved_ = old;
        hadOne_ = old != nullptr;
        ::setenv("TMPDIR", dir.path().c_str(), 1);
    }
    ~SpoolDirectory() {
        if (hadOne_)
            ::setenv("TMPDIR", saved_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    bool empty() const { return std::filesystem::is_empty(dir.path()); }
    TempDir dir;

  private:
    std::string saved_;
    bool hadOne_ = false;
};

FaultRun printTable(const std::string& destination, const char* keys, const TempDir& data) {
    data.write("LOCFILE.DAT", riverFile);
    FaultyCalls os;  // nothing fails: the real calls, traced
    auto sink = makePrinterSink(destination, ErrorPosition::printer);
    return runWithFaults(data, os, *sink, keys);
}

std::vector<std::string> errorScreens(const FaultRun& run) {
    std::vector<std::string> lines;
    for (const Seen& s : run.seen)
        if (!s.errorLine.empty()) lines.push_back(s.errorLine);
    std::vector<std::string> screens;
    for (std::size_t i = 0; i < lines.size(); i += 3) screens.push_back(lines[i]);
    EXPECT_EQ(lines.size() % 3, 0u);
    return screens;
}

const Seen& lastKeyWait(const FaultRun& run) {
    for (auto it = run.seen.rbegin(); it != run.seen.rend(); ++it)
        if (it->keyWait) return *it;
    return run.seen.back();
}

TEST(PrinterFaults, EachFailingPrinterShowsItsCodeAndTheProgramStartsAgain) {
    TempDir place;  // for the spool files and the directory that is not one
    place.write("PRINTER.TXT", earlierJob);
    struct Case {
        std::string destination;
        const char* keys;
        int code;
        int position;
    };
    const Case cases[] = {
        {"/dev/full", oneDate, 27, ErrorPosition::printerWrite},        // a full disk
        {place.path(), oneDate, 24, ErrorPosition::printerWrite},       // cannot be opened
        {"|exit 1", oneDate, 57, ErrorPosition::printerJobEnd},         // the command fails
        {"|kill -KILL $$", oneDate, 57, ErrorPosition::printerJobEnd},  // and dies of a signal
        {"|cat >/dev/null; kill -TERM $$", tenYears, 57, ErrorPosition::printerJobEnd},
        {"|/nonexistent/lp", oneDate, 57, ErrorPosition::printerJobEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.destination);
        SpoolDirectory spool;
        TempDir data;
        const FaultRun run = printTable(c.destination, c.keys, data);
        EXPECT_EQ(run.status, 3);
        EXPECT_EQ(run.keysLeft, 0u);
        EXPECT_EQ(errorScreens(run), std::vector<std::string>{errorLine(c.code, c.position)});
        EXPECT_TRUE(lastKeyWait(run).splash);
        EXPECT_TRUE(spool.empty());
        EXPECT_EQ(data.read("LOCFILE.DAT"), riverFile);
    }
    EXPECT_EQ(place.read("PRINTER.TXT"), earlierJob);
}

// The spool file's disk fills in the middle of a long job: what of the job
// reached it is taken off again, and the jobs before it stay.
TEST(PrinterFaults, ADiskFullInTheMiddleOfAJobLeavesNoPartOfIt) {
    TempDir place;
    place.write("PRINTER.TXT", earlierJob);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A file grown past the limit fails its write (EFBIG) instead of ending the process.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit small = saved;
    small.rlim_cur = earlierJob.size() + 100000;  // the first part of the job fits, not the second
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    TempDir data;
    const FaultRun run = printTable(place.file("PRINTER.TXT"), tenYears, data);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(errorScreens(run),
              std::vector<std::string>{errorLine(27, ErrorPosition::printerWrite)});
    EXPECT_TRUE(lastKeyWait(run).splash);
    EXPECT_EQ(place.read("PRINTER.TXT"), earlierJob);
    // Without the limit the same job is printed whole, after the earlier one.
    const FaultRun whole = printTable(place.file("PRINTER.TXT"), tenYears, data);
    EXPECT_TRUE(errorScreens(whole).empty());
    EXPECT_GT(place.read("PRINTER.TXT").size(), 200000u);
    EXPECT_EQ(place.read("PRINTER.TXT").substr(0, earlierJob.size()), earlierJob);
}

}  // namespace
}  // namespace quorvale::testing
