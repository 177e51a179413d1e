#pragma once
// The command line of quorvale: where the data files live, where printed
// lines go, and how the screen is shown; or one of the subcommands beside
// the full-screen program (subcommands.h).
#include <optional>
#include <string>

#include "app/subcommands.h"

namespace quorvale {

struct CommandLine {
    CommonOptions common;     // --dir, which the subcommands read too
    std::string printer;      // --printer; empty for PRINTER.TXT in the data directory
    std::string keysFile;     // --keys; "-" for standard input
    std::string snapshotDir;  // --snapshots
    std::string times;        // --times: "accurate", "classic", or empty for the saved mode
    bool headless = false;
    bool window = false;
    SubcommandRun subcommand;  // the subcommand chosen; empty for the full-screen program
};

// Reads the options. Returns the exit status when the program ends here:
// 0 after --help or --version (printed on standard output), 2 for options
// that cannot be used (one line on standard error).
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& options);
// What --help prints.
std::string helpText();

}  // namespace quorvale
