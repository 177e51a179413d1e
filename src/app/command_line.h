#pragma once
// The command line of quorvale: where the data files live, where printed
// lines go, and how the screen is shown; or one of the subcommands beside
// the full-screen program, `export` and `cities`.
#include <optional>
#include <string>
#include <vector>

#include "app/export_options.h"

namespace quorvale {

enum class Subcommand { none, exportTimes, cities };

struct CommandLine {
    std::string dataDirectory;  // --dir; empty for the default
    std::string printer;        // --printer; empty for PRINTER.TXT in the data directory
    std::string keysFile;       // --keys; "-" for standard input
    std::string snapshotDir;    // --snapshots
    bool headless = false;
    bool window = false;
    Subcommand subcommand = Subcommand::none;
    ExportOptions exportOptions;           // quorvale export
    std::vector<std::string> citiesQuery;  // quorvale cities QUERY, word by word
};

// Reads the options. Returns the exit status when the program ends here:
// 0 after --help or --version (printed on standard output), 2 for options
// that cannot be used (one line on standard error).
std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& options);
// What --help prints.
std::string helpText();

}  // namespace quorvale
