#pragma once
// The subcommands beside the full-screen program: `quorvale export` (the
// fishing times of one or many places as a table, CSV, JSON, a calendar or
// a page) and `quorvale cities QUERY` (the places a --city text matches).
#include <CLI/CLI.hpp>

#include "app/command_line.h"

namespace quorvale {

// Adds both to the program's command line; the one given is recorded in
// options.subcommand after the parse.
void addSubcommands(CLI::App& app, CommandLine& options);

}  // namespace quorvale
