// The program started in a hostile setting: key scripts that are
// directories, endless or full of escape sequences, a missing temporary
// directory for the print command, a file size limit. Each gives one line
// and a status, never an abort, and never writes raw control bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/locations.h"
#include "support/shell_command.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

ShellResult run(const std::string& command) { return runShell("sh -c '" + command + "'"); }

// A sanitizer build reserves far more address space than any limit would
// leave, so there the scripts are read without one.
#ifdef __SANITIZE_ADDRESS__
const std::string memoryLimit = "";
#else
const std::string memoryLimit = "ulimit -v 1000000; ";
#endif

const std::string program = QUORVALE_BINARY;

TEST(HostileInput, KeyScriptsThatCannotBeUsedGiveOneLineAndStatus2) {
    TempDir dir;
    dir.write("LOCFILE.DAT", lakesideFile);
    dir.write("escapes.keys", "Enter \x1b]0;pwned\x07\x1b[2J");
    dir.write("open.keys", "Enter \"" + std::string(1 << 20, 'x'));
    std::filesystem::create_directory(dir.file("keys.d"));
    const std::string d = " --dir " + dir.path();
    struct Case {
        std::string keys;
        std::string output;
    };
    const Case cases[] = {
        {dir.file("keys.d"),
         "quorvale: cannot read key script " + dir.file("keys.d") + ": a directory\n"},
        {"/dev/zero", "quorvale: cannot read key script /dev/zero: longer than 16 MB\n"},
        {dir.file("escapes.keys"),
         "quorvale: key script line 1: unknown key '\\x1b]0;pwned\\x07\\x1b[2J'\n"},
        {dir.file("open.keys"),
         "quorvale: key script line 1: unknown key '\"" + std::string(59, 'x') + "...'\n"},
    };
    for (const Case& c : cases) {
        // Under a memory limit that a script read whole would pass.
        const ShellResult r = run(memoryLimit + program + " --headless --keys " + c.keys + d);
        EXPECT_EQ(r.status, 2) << c.keys;
        EXPECT_EQ(r.output, c.output) << c.keys;
    }
}

TEST(HostileInput, AMissingTemporaryDirectoryIsAPrinterError) {
    TempDir dir;
    dir.write("LOCFILE.DAT", lakesideFile);
    dir.write("CITY_LOC.DAT", "Eureka\r\n 40.8, -124.16\r\n");
    // The prime-times table on paper, then the error screen's key and the exit.
    dir.write("print.keys",
              R"(Down Down Down Enter "y" Enter "n" Enter Space "10/6/90" Enter Enter Space)"
              " Enter Up Enter");
    for (const std::string& tmpdir : {std::string("/nonexistent"), dir.file("LOCFILE.DAT")}) {
        const ShellResult r =
            run("TMPDIR=" + tmpdir + " " + program + " --headless --keys " +
                dir.file("print.keys") + " --dir " + dir.path() + " --printer \"|cat\"");
        EXPECT_TRUE(r.status == 0 || r.status == 3) << tmpdir << ": " << r.status;
        // No abort: the printer error, said once more in words at the end.
        EXPECT_NE(r.output.find("no folder for the job's spool file"), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("(error 57 at 530)\n"), std::string::npos) << r.output;
    }
}

TEST(HostileInput, AFileSizeLimitFailsTheWriteAsAFullDiskWould) {
    TempDir dir;
    dir.write("LOCFILE.DAT", lakesideFile);
    dir.write("exit.keys", "Up Enter");
    // The start cannot write LOCFILE.DAT back: the editor opens (and the
    // keys run out there), the old file stays, and no temporary file is left.
    const ShellResult r = run("ulimit -f 0; " + program + " --headless --keys " +
                              dir.file("exit.keys") + " --dir " + dir.path());
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(dir.read("LOCFILE.DAT"), lakesideFile);
    EXPECT_EQ(dir.temporariesLeft(), 0);
}

}  // namespace
}  // namespace quorvale::testing
