/*
 * Turns the arguments into a filled CommandLine, or ends the program early with an exit status.
 * CLI11 does the parsing and writes straight into the caller's CommandLine; a subcommand only
 * leaves a closure there, which is not run here. Combinations of options are judged after a
 * successful parse, by a separate check that returns the message to print. The main help is
 * composed here from fixed text and the list of subcommands, while the help of a single subcommand
 * comes from CLI11.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "app/say.h"

namespace quorvale {

namespace {

// The combinations the options cannot take; empty when there is none.
std::string conflictOf(const CommandLine& options) {
    // The subcommand is set as soon as the parser meets one, so it shows that one was chosen.
    // --dir is not in this list because the subcommands use it too.
    if (options.subcommand) {
        if (options.headless || options.window || !options.keysFile.empty() ||
            !options.snapshotDir.empty() || !options.printer.empty() || !options.times.empty())
            return "--headless, --window, --keys, --snapshots, --printer and --times belong to "
                   "the full-screen program; leave them out of export and cities";
        return {};
    }
    if (options.headless && options.window) return "--headless and --window exclude each other";
    if (options.headless && options.keysFile.empty()) return "--headless needs --keys FILE";
    // Reached with --headless only when a key script is given as well, so what is left to refuse
    // is a script or a snapshot directory without --headless.
    if (!options.headless && (!options.keysFile.empty() || !options.snapshotDir.empty()))
        return "--keys and --snapshots need --headless";
    return {};
}

// Each subcommand's synopsis and summary, the summary folded at 78 columns.
std::string commandsText() {
    constexpr std::size_t indent = 30;
    constexpr std::size_t width = 78;
    std::string text;
    for (const Subcommand& command : subcommands()) {
        std::string line = "  " + std::string(command.synopsis);
        // Pads the synopsis to column 30, where the summaries start. "  quorvale export [OPTIONS]"
        // has 27 characters and gets 3 spaces; a synopsis of 30 or more gets one, and its summary
        // starts further right.
        line.append(line.size() < indent ? indent - line.size() : 1, ' ');
        std::size_t column = line.size();
        const std::string summary = command.summary();
        std::size_t at = 0;
        while (at < summary.size()) {
            std::size_t end = summary.find(' ', at);
            if (end == std::string::npos) end = summary.size();
            const std::string word = summary.substr(at, end - at);
            // The 1 is the space before the word: at column 69 a word of 8 letters just fits, 69 +
            // 1 + 8 = 78, and at column 70 it goes to the next line. The test against indent puts
            // a word too long for any line on a fresh one instead of leaving an empty line before
            // it.
            if (column > indent && column + 1 + word.size() > width) {
                text += line + "\n";
                line = std::string(indent, ' ');
                column = indent;
            } else if (column > indent) {
                line += ' ';
                ++column;
            }
            line += word;
            column += word.size();
            // Steps over the space. After the last word this is one past the end of the summary,
            // which ends the loop.
            at = end + 1;
        }
        text += line + "\n";
    }
    return text;
}

}  // namespace

// The options are listed by hand, so one added in parseCommandLine shows up in --help only when a
// line is added here as well. The commands come from subcommands() and need no change.
std::string helpText() {
    return "Usage: quorvale [OPTIONS]\n"
           "Fishing prime times and 24-hour forecast charts for one location, in the\n"
           "terminal (at least 80 columns and 24 rows), in a window, or headless.\n"
           "\n"
           "Options:\n"
           "  --dir DIR          the directory of LOCFILE.DAT and CITY_LOC.DAT; it must\n"
           "                     exist (default: $XDG_DATA_HOME/quorvale, else\n"
           "                     ~/.local/share/quorvale, made and seeded when missing)\n"
           "  --printer FILE     append printed lines to FILE (default: PRINTER.TXT in\n"
           "                     the data directory)\n"
           "  --printer '|COMMAND'\n"
           "                     give each print job to COMMAND, e.g. '|lp'\n"
           "  --times accurate|classic\n"
           "                     which times the chart and the table show, saved in\n"
           "                     SETTINGS.DAT in the data directory (T on the menu\n"
           "                     switches): accurate, the moon's real transits on the\n"
           "                     location's own clock, anywhere on Earth, 1800-2200;\n"
           "                     classic (the default), the 1990 estimate described below\n"
           "  --window           show the program in a window (the default outside a\n"
           "                     terminal when a display is there)\n"
           "  --headless         run without a display, keys from a script\n"
           "  --keys FILE        with --headless: the key script ('-' for standard input)\n"
           "  --snapshots DIR    with --headless: a JSON snapshot and a PNG picture in DIR\n"
           "                     at every key wait, every pause and at the end\n"
           "  --version          print the version and exit\n"
           "  -h, --help         print this help and exit\n"
           "\n"
           "Commands:\n" +
           commandsText() +
           "\n"
           "Classic times are a 1990 estimate for the continental United States only\n"
           "(latitude 20 to 50 north, longitude 60 to 125 west): the moon's overhead\n"
           "time is up to 76 minutes off (19 minutes at the median), the time zone is\n"
           "picked from longitude bands (Chicago charts on Eastern time, Denver on\n"
           "Central, Los Angeles on Mountain) and daylight time follows the 1990\n"
           "months. For real times use --times accurate, T on the menu, or\n"
           "quorvale export.\n"
           "\n"
           "The keys of every screen and the error codes: man quorvale\n";
}

std::optional<int> parseCommandLine(int argc, char** argv, CommandLine& options) {
    CLI::App app{"", "quorvale"};
    app.set_help_flag();  // the help is helpText(), not CLI11's own
    bool help = false;
    app.add_flag("-h,--help", help);
    app.set_version_flag("--version", std::string("quorvale ") + QUORVALE_VERSION);
    app.add_option("--dir", options.common.dataDirectory)->type_name("DIR");
    app.add_option("--printer", options.printer)->type_name("FILE|COMMAND");
    app.add_flag("--headless", options.headless);
    app.add_flag("--window", options.window);
    app.add_option("--keys", options.keysFile)->type_name("FILE");
    app.add_option("--snapshots", options.snapshotDir)->type_name("DIR");
    app.add_option("--times", options.times)
        ->type_name("accurate|classic")
        ->check(CLI::IsMember({"accurate", "classic"}));
    // The subcommands keep references to common and subcommand, and the export closure still uses
    // common when it runs. The caller's options object must therefore stay in place until the
    // subcommand has finished.
    for (const Subcommand& command : subcommands())
        command.add(app, options.common, options.subcommand);
    app.require_subcommand(0, 1);
    // Help, version and argument mismatch are all kinds of ParseError in CLI11, so the general
    // handler has to come last.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // Only a subcommand has CLI11's help flag: "quorvale export --help".
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << "quorvale " << QUORVALE_VERSION << "\n";
        return 0;
    } catch (const CLI::ArgumentMismatch& e) {
        // "--lat: At Most 1 required but received 2": an option given twice.
        const std::string what = e.what();
        // The text before the colon is the option's name, so the example above becomes "--lat is
        // given more than once; give it once". Other mismatches keep CLI11's wording.
        const std::size_t colon = what.find(": At Most 1 required");
        if (what.starts_with("--") && colon != std::string::npos) {
            sayError(what.substr(0, colon) + " is given more than once; give it once");
        } else {
            sayError(what);
        }
        return 2;
    } catch (const CLI::ParseError& e) {
        sayError(e.what());
        return 2;
    }
    // Tested after the parse, so a bad option beside --help is still an error with status 2, but
    // before the conflicts, so --help --headless prints the help.
    if (help) {
        std::cout << helpText();
        return 0;
    }
    if (const std::string conflict = conflictOf(options); !conflict.empty()) {
        std::cerr << "quorvale: " << conflict << "\n";
        return 2;
    }
    return std::nullopt;
}

}  // namespace quorvale
