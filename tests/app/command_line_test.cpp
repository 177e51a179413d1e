// The program as a user starts it: options, exit statuses, messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/locations.h"
#include "support/run_command.h"
#include "support/shell_command.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

// Starts the built program with different options, key scripts and environments and checks the
// exit status, the messages and the files it leaves. Most tests make a temporary directory, write
// a location file or key scripts into it, and pass its path on the command line, so no test
// depends on another. Status 0 is a normal end, 1 means no screen could be had, 2 a refused option
// or a failed file, and 3 a key script that ran out.
struct Result {
    int status;
    std::string output;  // stdout and stderr together
};

// Standard error is appended after standard output, whatever order they were written in, so a
// message on standard error is at the start only when nothing went to standard output.
Result run(const std::string& arguments, const std::string& env = "") {
    const CommandResult r = runQuorvale(arguments, env);
    return {r.status, r.out + r.err};
}

TEST(CommandLine, StatusesAndMessages) {
    TempDir dir;
    dir.write("LOCFILE.DAT", lakesideFile);
    dir.write("exit.keys", "Up Enter");
    // This script moves in the menu but never leaves the program, so the keys run out and the
    // status is 3, not 0.
    dir.write("stop.keys", "Down");
    dir.write("bad.keys", "Enter\nPageDown");
    // Snapshots that cannot be written: their names are taken by directories.
    std::filesystem::create_directories(dir.file("shots/0001.json"));
    // Each snapshot has a .json and a .png part, and blocking them in separate directories makes
    // each write fail on its own.
    std::filesystem::create_directories(dir.file("pictures/0001.png"));
    const std::string d = " --dir '" + dir.path() + "'";
    struct Case {
        std::string arguments;
        int status;
        std::string output;  // expected at the start of the output
    };
    const Case cases[] = {
        {"--headless --keys '" + dir.file("exit.keys") + "'" + d, 0, ""},
        {"--headless --keys '" + dir.file("stop.keys") + "'" + d, 3, ""},
        {"--headless --keys '" + dir.file("bad.keys") + "'" + d, 2,
         "quorvale: key script line 2: unknown key 'PageDown'\n"},
        {"--headless --keys '" + dir.file("exit.keys") + "' --snapshots '" + dir.file("shots") +
             "'" + d,
         2, "quorvale: cannot write snapshot " + dir.file("shots") + "/0001.json: "},
        {"--headless --keys '" + dir.file("exit.keys") + "' --snapshots '" + dir.file("pictures") +
             "'" + d,
         2, "quorvale: cannot write snapshot " + dir.file("pictures") + "/0001.png: "},
        {"--bogus", 2, "quorvale: "},
        {"--dir", 2, "quorvale: "},
        {"--headless" + d, 2, "quorvale: --headless needs --keys FILE\n"},
        {"--dir '" + dir.file("missing") + "'", 2, "quorvale: --dir: does not exist: "},
        {"--dir '" + dir.file("exit.keys") + "'", 2, "quorvale: --dir: not a directory: "},
        {"--times sometimes" + d, 2, "quorvale: --times: "},
        {"export --times accurate" + d, 2, "quorvale: --headless, --window, --keys, --snapshots"},
        {"--version", 0, "quorvale 2.0.0\n"},
        {"--help", 0, "Usage: quorvale [OPTIONS]\n"},
        {d, 1, "quorvale: standard input and output are not a terminal; use --headless"},
    };
    for (const Case& c : cases) {
        // Both display variables are emptied so that a desktop on the test machine cannot give the
        // program a window and change the last case.
        Result r = run(c.arguments, "DISPLAY= WAYLAND_DISPLAY=");
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.output;
        // Only the expected text's length is compared: an empty string matches any output, and the
        // case then checks the status alone.
        EXPECT_EQ(r.output.substr(0, c.output.size()), c.output) << c.arguments;
        // With status 2 the first newline must also be the last character, which holds the message
        // to one line.
        if (c.status == 2) {
            EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
        }
    }
}

// --times saves the mode for the starts that name none.
TEST(CommandLine, TimesIsSavedInTheSettingsFile) {
    TempDir dir;
    dir.write("LOCFILE.DAT", lakesideFile);
    dir.write("exit.keys", "Up Enter");
    const std::string run =
        "--headless --keys '" + dir.file("exit.keys") + "' --dir '" + dir.path() + "'";
    EXPECT_EQ(runQuorvale(run + " --times accurate").status, 0);
    EXPECT_EQ(dir.read("SETTINGS.DAT"), "TIMES=ACCURATE\r\n");
    // This start names no mode, so the file written by the start before it must come through
    // unchanged; the order of the three starts matters.
    EXPECT_EQ(runQuorvale(run).status, 0);
    EXPECT_EQ(dir.read("SETTINGS.DAT"), "TIMES=ACCURATE\r\n");
    EXPECT_EQ(runQuorvale(run + " --times classic").status, 0);
    EXPECT_EQ(dir.read("SETTINGS.DAT"), "TIMES=CLASSIC\r\n");
}

// Where no screen can be had, the message says which option gives one, in
// one line of the program's own.
TEST(CommandLine, NoUsableScreenNamesTheWayToOne) {
    TempDir dir;
    const std::string d = " --dir '" + dir.path() + "'";
    // The hint ends in "\r\n" because a terminal turns each newline into that pair; the --window
    // case below runs outside script(1) and ends in a plain "\n".
    const std::string hint =
        " cannot place the cursor; use --window for a window, or --headless --keys FILE to run "
        "without a display\r\n";
    // script(1) gives the program a terminal of its own.
    const std::string inTerminal = "script -qec \"'" QUORVALE_BINARY "'" + d + "\" /dev/null";
    struct Case {
        std::string command;
        std::string output;
    };
    const Case cases[] = {
        {"TERM=dumb " + inTerminal, "quorvale: the terminal (TERM=dumb)" + hint},
        {"env -u TERM " + inTerminal, "quorvale: a terminal with no TERM set" + hint},
        {"env -u XDG_RUNTIME_DIR DISPLAY= WAYLAND_DISPLAY= '" QUORVALE_BINARY "' --window" + d,
         "quorvale: cannot open the window: no display (neither DISPLAY nor WAYLAND_DISPLAY is "
         "set)\n"},
    };
    for (const Case& c : cases) {
        const ShellResult r = runShell(c.command);
        EXPECT_EQ(r.status, 1) << c.command;
        // The whole output is compared here, not just its start, so any extra line fails the case.
        EXPECT_EQ(r.output, c.output) << c.command;
    }
}

// The start of the last line; every line fits 80 columns.
std::size_t lastLineOfNarrowText(const std::string& text) {
    // For "ab\ncd\n" start goes 0, 3, 6 and lastLine ends at 3, where "cd" begins.
    std::size_t start = 0, lastLine = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // The newline is not counted, so 80 characters pass and 81 fail.
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
        lastLine = start;
        start = end + 1;
    }
    return lastLine;
}

// Started by its full path, the help names the program; it fits 80 columns
// and ends pointing at the manual. So does the help of each command.
TEST(CommandLine, HelpFitsATerminalAndPointsAtTheManual) {
    const Result r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output.rfind("Usage: quorvale [OPTIONS]\n", 0), 0u) << r.output;
    const std::size_t lastLine = lastLineOfNarrowText(r.output);
    for (const char* command : {"export", "cities"}) {
        const Result help = run(std::string(command) + " --help");
        EXPECT_EQ(help.status, 0) << command;
        EXPECT_NE(help.output.find(std::string("Usage: quorvale ") + command), std::string::npos)
            << help.output;
        // Called only for its width checks; the returned position is not needed.
        lastLineOfNarrowText(help.output);
    }
    // The search begins at the last line, so a mention of the manual higher up does not count.
    EXPECT_NE(r.output.find("man quorvale", lastLine), std::string::npos);
    for (const char* name : {"--dir DIR", "--printer FILE", "'|COMMAND'", "--keys FILE"})
        EXPECT_NE(r.output.find(name), std::string::npos) << name;
    EXPECT_EQ(r.output.find("TEXT"), std::string::npos);
    EXPECT_EQ(run("--dir").output, "quorvale: --dir: 1 required DIR missing\n");
}

TEST(CommandLine, FirstStartCreatesTheDataDirectory) {
    TempDir home;
    home.write("exit.keys", "Esc");
    // Without --dir the program falls back to its default directory, which XDG_DATA_HOME places
    // under the temporary one, away from the user's own data.
    Result r = run("--headless --keys '" + home.file("exit.keys") + "'",
                   "XDG_DATA_HOME='" + home.path() + "/data'");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(home.exists("data/quorvale/CITY_LOC.DAT"));
}

}  // namespace
}  // namespace quorvale::testing
