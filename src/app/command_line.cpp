#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/export_command_line.h"

namespace quorvale {

namespace {

// The combinations the options cannot take; empty when there is none.
std::string conflictOf(const CommandLine& options) {
    if (options.subcommand != Subcommand::none) {
        if (options.headless || options.window || !options.keysFile.empty() ||
            !options.snapshotDir.empty() || !options.printer.empty())
            return "--headless, --window, --keys, --snapshots and --printer belong to the "
                   "full-screen program; leave them out of export and cities";
        return {};
    }
    if (options.headless && options.window) return "--headless and --window exclude each other";
    if (options.headless && options.keysFile.empty()) return "--headless needs --keys FILE";
    if (!options.headless && (!options.keysFile.empty() || !options.snapshotDir.empty()))
        return "--keys and --snapshots need --headless";
    return {};
}

}  // namespace

std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& options) {
    CLI::App app{"quorvale: fishing prime times and forecast charts for one location"};
    app.set_version_flag("--version", std::string("quorvale ") + QUORVALE_VERSION);
    app.add_option("--dir", options.dataDirectory,
                   "directory holding LOCFILE.DAT and CITY_LOC.DAT "
                   "(default: $XDG_DATA_HOME/quorvale or ~/.local/share/quorvale)");
    app.add_option("--printer", options.printer,
                   "file that printed lines are appended to (default: PRINTER.TXT in the data "
                   "directory), or '|COMMAND' to pipe each print job to a command such as lp");
    app.add_flag("--headless", options.headless, "run without a display, keys from a script");
    app.add_flag("--window", options.window,
                 "show the program in a window (the default outside a terminal when a display "
                 "is available)");
    app.add_option("--keys", options.keysFile,
                   "key script for --headless ('-' for standard input)");
    app.add_option("--snapshots", options.snapshotDir,
                   "with --headless: write a JSON snapshot and a PNG picture at every key wait, "
                   "pause and at the end");
    addSubcommands(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << "quorvale " << QUORVALE_VERSION << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "quorvale: " << e.what() << "\n";
        return 2;
    }
    if (const std::string conflict = conflictOf(options); !conflict.empty()) {
        std::cerr << "quorvale: " << conflict << "\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace quorvale
