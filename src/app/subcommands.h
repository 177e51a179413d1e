#pragma once
// The subcommands beside the full-screen program: each in a file of its own
// (its name, its options and its run function), all registered in one list.
// A new subcommand is a file with an entry and one line in subcommands.cpp.
#include <CLI/CLI.hpp>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quorvale {

// What every subcommand may read of the program's own options.
struct CommonOptions {
    std::string dataDirectory;  // --dir; empty for the default
};

// The run of the subcommand the command line chose: its exit status.
using SubcommandRun = std::function<int()>;

struct Subcommand {
    std::string_view name;      // "export"
    std::string_view synopsis;  // "quorvale export [OPTIONS]"
    std::string (*summary)();   // its line in quorvale --help
    // Adds the subcommand and its options to app; when the command line
    // chooses it, run is set to what runs it (reading common once parsed).
    void (*add)(CLI::App& app, const CommonOptions& common, SubcommandRun& run);
};

// An option of a subcommand that takes one value a time ("--city Paris
// --city Lyon", never "--city Paris Lyon"), its type named in the help.
inline CLI::Option* singleOption(CLI::App& command, const std::string& name,
                                 const std::string& type, std::string& value,
                                 const std::string& help) {
    return command.add_option(name, value, help)->expected(1)->type_name(type);
}

// Every subcommand, in the order the help lists them.
std::span<const Subcommand> subcommands();

// The entries, each defined in its own file.
extern const Subcommand exportSubcommand;  // export_command.cpp
extern const Subcommand citiesSubcommand;  // cities_command.cpp
extern const Subcommand serveSubcommand;   // serve_command.cpp
extern const Subcommand helpSubcommand;    // help_command.cpp

extern const Subcommand tidesSubcommand;     // tides_command.cpp
extern const Subcommand stationsSubcommand;  // stations_command.cpp

}  // namespace quorvale
