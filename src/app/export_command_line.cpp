/*
 * Declares the export and cities subcommands to CLI11 and binds their options to fields of the
 * caller's CommandLine. No value is read here: the parser fills the fields later, so the object
 * passed in must outlive the parse. Values other than flags are taken as plain text, and a
 * callback on each subcommand records which one was given.
 */
#include "app/export_command_line.h"

#include <string>
#include <vector>

namespace quorvale {

namespace {

// One value a time: "--city Paris --city Lyon", never "--city Paris Lyon".
CLI::Option* single(CLI::App& command, const std::string& name, const std::string& type,
                    std::string& value, const std::string& help) {
    return command.add_option(name, value, help)->expected(1)->type_name(type);
}

}  // namespace

void addSubcommands(CLI::App& app, CommandLine& options) {
    ExportOptions& o = options.exportOptions;
    CLI::App* exporting = app.add_subcommand(
        "export", "fishing times of one or many places as a table, CSV, JSON or a calendar");
    // --dir may follow the subcommand: "quorvale export --here --dir DIR".
    exporting->fallthrough();
    // A subcommand takes over its parent's help flag when it is created, and parseCommandLine has
    // removed that one, so each subcommand needs its own.
    exporting->set_help_flag("-h,--help", "print this help and exit");
    // A list option would by default swallow the words after it. Without extra arguments each
    // --city takes one value, and TakeAll keeps them all: "--city Paris --city Lyon" gives two
    // entries in that order.
    exporting
        ->add_option("--city", o.cities,
                     "a place of the world: \"Chicago\",\n\"Springfield, IL\", \"Paris, FR\" "
                     "(may be given\nseveral times)")
        ->type_name("NAME")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    single(*exporting, "--cities", "FILE", o.citiesFile,
           "file of places, one a line:\na --city text or LAT, LON");
    single(*exporting, "--lat", "DEG", o.latitude, "latitude in degrees, north positive");
    single(*exporting, "--lon", "DEG", o.longitude, "longitude in degrees, east positive");
    exporting->add_flag("--here", o.here,
                        "the active location of the data directory's\nLOCFILE.DAT (--dir or the "
                        "default)");
    single(*exporting, "--tz", "ZONE", o.zone, "IANA time zone, such as America/Chicago");
    single(*exporting, "--name", "TEXT", o.name, "the place's name in the output");
    single(*exporting, "--from", "DATE", o.from, "first day, such as 2027-05-01 (default: today)");
    single(*exporting, "--to", "DATE", o.to, "last day (default: --days)");
    single(*exporting, "--days", "N", o.days, "number of days (default: 7)");
    single(*exporting, "--method", "METHOD", o.method, "accurate (default) or classic");
    single(*exporting, "--format", "FORMAT", o.format,
           "table, csv, json, ics or html (default: from\n--output's extension; table on a "
           "terminal,\nelse csv)");
    single(*exporting, "--rows", "ROWS", o.rows, "CSV rows: days (default) or periods");
    single(*exporting, "--daylight", "yes|no", o.daylight,
           "classic method: yes or no, the daylight hour\nfrom May to October");
    single(*exporting, "--major-minutes", "N", o.majorMinutes, "width of a major period (120)");
    single(*exporting, "--minor-minutes", "N", o.minorMinutes, "width of a minor period (60)");
    single(*exporting, "--elevation", "M", o.elevation, "metres above sea level (0)");
    single(*exporting, "--output", "FILE", o.output,
           "file to write, replaced whole (default: stdout)");

    CLI::App* cities = app.add_subcommand("cities", "the places a --city text matches, best first");
    cities->fallthrough();
    cities->set_help_flag("-h,--help", "print this help and exit");
    // Bound to a list, so an unquoted query of several words is taken whole: "cities Springfield,
    // IL" gives the two entries "Springfield," and "IL".
    cities->add_option("QUERY", options.citiesQuery, "a place's name, \"Springfield, IL\"")
        ->required();
    // Runs when the parser enters the subcommand, before its options are read. The argument, the
    // count of words left, is not needed. options is captured by reference because the choice must
    // reach the caller's object.
    exporting->preparse_callback(
        [&options](std::size_t) { options.subcommand = Subcommand::exportTimes; });
    cities->preparse_callback([&options](std::size_t) { options.subcommand = Subcommand::cities; });
    // Zero subcommands must stay allowed: that is the full-screen program, and options.subcommand
    // then keeps Subcommand::none.
    app.require_subcommand(0, 1);
}

}  // namespace quorvale
