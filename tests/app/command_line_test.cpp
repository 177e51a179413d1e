// The program as a user starts it: options, exit statuses, messages.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

struct Result {
    int status;
    std::string output;  // stdout and stderr together
};

Result run(const std::string& arguments, const std::string& env = "") {
    const std::string command = env + " '" QUORVALE_BINARY "' " + arguments + " </dev/null 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, got);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(CommandLine, StatusesAndMessages) {
    TempDir dir;
    dir.write("LOCFILE.DAT", "Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n");
    dir.write("exit.keys", "Up Enter");
    dir.write("stop.keys", "Down");
    dir.write("bad.keys", "Enter\nPageDown");
    // Snapshots that cannot be written: their names are taken by directories.
    std::filesystem::create_directories(dir.file("shots/0001.json"));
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
        {"--version", 0, "quorvale 2.0.0\n"},
        {"--help", 0, "quorvale: "},
        {d, 1, "quorvale: standard input and output are not a terminal; use --headless"},
    };
    for (const Case& c : cases) {
        Result r = run(c.arguments, "DISPLAY= WAYLAND_DISPLAY=");
        EXPECT_EQ(r.status, c.status) << c.arguments << "\n" << r.output;
        EXPECT_EQ(r.output.substr(0, c.output.size()), c.output) << c.arguments;
        if (c.status == 2) {
            EXPECT_EQ(r.output.find('\n'), r.output.size() - 1) << r.output;
        }
    }
}

TEST(CommandLine, FirstStartCreatesTheDataDirectory) {
    TempDir home;
    home.write("exit.keys", "Esc");
    Result r = run("--headless --keys '" + home.file("exit.keys") + "'",
                   "XDG_DATA_HOME='" + home.path() + "/data'");
    EXPECT_EQ(r.status, 3);
    EXPECT_TRUE(home.exists("data/quorvale/CITY_LOC.DAT"));
}

}  // namespace
}  // namespace quorvale::testing
