// What the program says on standard error once it has ended: the failures
// the error screen showed, in words; a location file it cannot keep; where
// the printed lines went. And the printer checked before the screen starts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/printer_check.h"
#include "app/run_report.h"
#include "support/locations.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

struct Result {
    int status;
    std::string errors;  // standard error
};

// The program with its standard error kept; standard output goes nowhere.
Result run(const std::string& arguments, const std::string& prefix = "") {
    const CommandResult r = runQuorvale(arguments, prefix);
    return {r.status, r.err};
}

// From the menu: the prime times of one date to the printer.
const std::string printOneDate =
    R"(Down Down Down Enter "y" Enter "n" Enter Space "10/6/90" Enter Enter)";

struct Data {
    Data() {
        dir.write("LOCFILE.DAT", riverFile);
        dir.write("once.keys", printOneDate);
        dir.write("twice.keys", printOneDate + " " + printOneDate);
        dir.write("ten-years.keys", R"(Down Down Down Enter "y" Enter "y" Enter Space "1/1/90" )"
                                    R"(Enter Enter "12/31/99" Enter Enter)");
        dir.write("cities.keys", "Right Right Enter");
        dir.write("exit.keys", "Up Enter");
    }
    std::string headless(const std::string& keys) const {
        return "--headless --keys '" + dir.file(keys) + "' --dir '" + dir.path() + "'";
    }
    TempDir dir;
};

TEST(EndOfRun, EachKindOfFailureShownIsOneLineInWords) {
    Data data;
    struct Case {
        std::string arguments;
        std::string errors;
    };
    const Case cases[] = {
        {data.headless("once.keys") + " --printer /dev/full",
         "quorvale: printer /dev/full: No space left on device (error 27 at 530)\n"},
        {data.headless("twice.keys") + " --printer /dev/full",
         "quorvale: printer /dev/full: No space left on device (error 27 at 530, 2 times)\n"},
        {data.headless("once.keys") + " --printer '|exit 3'",
         "quorvale: printer command 'exit 3': exit status 3 (error 57 at 540)\n"},
        {data.headless("once.keys") + " --printer '|kill -KILL $$'",
         "quorvale: printer command 'kill -KILL $$': ended by signal 9 (Killed) "
         "(error 57 at 540)\n"},
        {data.headless("cities.keys"), "quorvale: city file " + data.dir.file("CITY_LOC.DAT") +
                                           ": No such file or directory (error 53 at 710)\n"},
        // Nothing failed and nothing was printed: nothing said.
        {data.headless("exit.keys"), ""},
    };
    for (const Case& c : cases) {
        const Result r = run(c.arguments);
        EXPECT_EQ(r.errors, c.errors) << c.arguments;
    }
}

TEST(EndOfRun, SaysHowManyLinesWentWhere) {
    Data data;
    Result r = run(data.headless("ten-years.keys"));
    EXPECT_EQ(r.errors, "quorvale: printed 3,656 lines to " + data.dir.file("PRINTER.TXT") + "\n");
    const std::string printed = data.dir.read("PRINTER.TXT");
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 3656);
    r = run(data.headless("once.keys") + " --printer '|cat >/dev/null'");
    EXPECT_EQ(r.errors, "quorvale: printed 5 lines to the command 'cat >/dev/null'\n");
    EXPECT_EQ(withThousands(36525), "36,525");
    EXPECT_EQ(withThousands(1234567), "1,234,567");
    EXPECT_EQ(withThousands(999), "999");
}

// A data directory the program may not write: every start asks for the
// location again, and the end says why.
TEST(EndOfRun, SaysTheLocationFileCannotBeWritten) {
    Data data;
    data.dir.write("CITY_LOC.DAT", "Town\r\n 40, -90\r\n");
    ASSERT_EQ(::chmod(data.dir.path().c_str(), 0555), 0);
    // As root every file can be written: the program runs as nobody instead.
    const std::string asUser =
        ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
    const Result r = run(data.headless("exit.keys"), asUser);
    // Filing a new location there fails at the error screen: that line says it.
    ::chmod(data.dir.path().c_str(), 0755);
    data.dir.write("file.keys",
                   R"("N" "Lake" Enter "40" Enter "-90" Enter "Y" Enter End End Up Enter)");
    ::unlink(data.dir.file("LOCFILE.DAT").c_str());
    ::chmod(data.dir.path().c_str(), 0555);
    const Result filing = run(data.headless("file.keys"), asUser);
    ::chmod(data.dir.path().c_str(), 0755);
    EXPECT_EQ(filing.errors, "quorvale: saving the location file " + data.dir.file("LOCFILE.DAT") +
                                 ": Permission denied (error 70 at 610)\n");
    EXPECT_EQ(r.errors.rfind("quorvale: the location file " + data.dir.file("LOCFILE.DAT") +
                                 " cannot be written (Permission denied)",
                             0),
              0u)
        << r.errors;
    EXPECT_EQ(r.errors.find('\n'), r.errors.size() - 1) << r.errors;
}

// Every code the report puts in words has its line in the manual's table.
TEST(EndOfRun, TheManualListsEveryErrorCode) {
    std::ifstream in(QUORVALE_SOURCE_DIR "/doc/quorvale.1");
    const std::string manual(std::istreambuf_iterator<char>(in), {});
    const std::size_t table = manual.find("The codes:");
    ASSERT_NE(table, std::string::npos);
    int listed = 0;
    for (int code = 1; code < 100; ++code) {
        if (errorCodeMeaning(code) == "error " + std::to_string(code)) continue;
        ++listed;
        EXPECT_NE(manual.find(".B " + std::to_string(code) + "\n", table), std::string::npos)
            << code << " " << errorCodeMeaning(code);
    }
    EXPECT_GT(listed, 10);
}

TEST(PrinterCheck, AFileOrCommandThatCannotBeUsedStopsTheStart) {
    TempDir dir;
    dir.write("old.txt", "");
    struct Case {
        std::string printer;
        std::string error;  // empty: usable
    };
    const Case cases[] = {
        {dir.file("new.txt"), ""},
        {dir.file("old.txt"), ""},
        {"/dev/null", ""},
        {"relative.txt", ""},
        {dir.file("missing/p.txt"), "--printer: folder does not exist: " + dir.file("missing")},
        {dir.file("old.txt/p.txt"), "--printer: not a folder: " + dir.file("old.txt")},
        {dir.path(), "--printer: is a directory: " + dir.path()},
        {"|cat", ""},
        {"| cat -n", ""},
        {"|exec cat >/dev/null", ""},
        {"|/nonexistent/lp", ""},  // a path: the shell says what is wrong with it
        {"|\"lp\"", ""},
        {"|quorvale-no-such-printer -d x",
         "--printer: command not found on PATH: "
         "quorvale-no-such-printer"},
        {"|  ", "--printer: '|' names no command"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkPrinter(c.printer).error, c.error) << c.printer;
    }
    // Said before the screen starts, with status 2.
    const Result r = run("--printer '|quorvale-no-such-printer' --dir '" + dir.path() + "'");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.errors,
              "quorvale: --printer: command not found on PATH: quorvale-no-such-printer\n");
}

}  // namespace
}  // namespace quorvale::testing
