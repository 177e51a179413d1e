#pragma once
// The command line of quorvale: where the data files live, where printed
// lines go, and how the screen is shown.
#include <optional>
#include <string>

namespace quorvale {

struct CommandLine {
    std::string dataDirectory;  // --dir; empty for the default
    std::string printer;        // --printer; empty for PRINTER.TXT in the data directory
    std::string keysFile;       // --keys; "-" for standard input
    std::string snapshotDir;    // --snapshots
    bool headless = false;
    bool window = false;
};

// Reads the options. Returns the exit status when the program ends here:
// 0 after --help or --version (printed on standard output), 2 for options
// that cannot be used (one line on standard error).
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& options);
// What --help prints.
std::string helpText();

}  // namespace quorvale
