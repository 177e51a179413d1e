/*
 * Turns the command line into one run of the program and gives its exit status. Control passes
 * from option parsing to a subcommand, if one was given, or else through the settings to one
 * frontend: headless, window or terminal. Each stage can end the run early by returning a status,
 * and an empty optional means carry on. Settings that cannot be used give 2, and a terminal that
 * cannot be used gives 1.
 */
#include "app/app.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/data_directory.h"
#include "app/load_window.h"
#include "app/printer_check.h"
#include "app/program_session.h"
#include "app/run_headless.h"
#include "app/run_report.h"
#include "export/accurate_day_times.h"
#include "platform/terminal/terminal_frontend.h"
#include "platform/terminal/terminal_traits.h"
#include "shell/times_setting.h"

namespace quorvale {

namespace {

int runInTerminal(const ProgramSettings& settings) {
    const char* term = std::getenv("TERM");
    // An unset TERM is tested as empty text, and the message words both cases alike.
    if (isDumbTerminal(term ? term : "")) {
        std::cerr << "quorvale: "
                  << (term && *term ? "the terminal (TERM=" + std::string(term) + ")"
                                    : std::string("a terminal with no TERM set"))
                  << " cannot place the cursor; use --window for a window, or --headless "
                     "--keys FILE to run without a display\n";
        return 1;
    }
    // These three outlive the block below because they are used after its closing brace has
    // destroyed the terminal object.
    std::vector<std::string> report;
    int status = 0;
    int endSignal = 0;
    {
        TerminalFrontend terminal;
        if (const StartStatus started = terminal.start(); !started.ok()) {
            std::cerr << "quorvale: " << started.error << "\n";
            return 1;
        }
        status = runProgramOn(terminal, settings, report);
        // Must be read here, while the terminal object still exists; the signal is acted on only
        // after the report is printed.
        endSignal = terminal.endSignal();
    }
    // The terminal is given back: the lines go to the shell's screen.
    printReport(report);
    // Last of all, the end the signal asked for.
    if (endSignal != 0) endAsSignalled(endSignal);
    return status;
}

// The data directory and the printer from the options; the exit status when
// they cannot be used.
std::optional<int> settingsFrom(const CommandLine& options, ProgramSettings& settings) {
    // A directory named by the user is only put through a check, while the default one goes
    // through a preparing step. Either must succeed before its path is stored.
    if (!options.common.dataDirectory.empty()) {
        if (const StartStatus checked = checkUserDataDirectory(options.common.dataDirectory);
            !checked.ok()) {
            std::cerr << "quorvale: " << checked.error << "\n";
            return 2;
        }
        settings.dataDirectory = options.common.dataDirectory;
    } else {
        auto fallback = defaultDataDirectory();
        if (!fallback) {
            std::cerr << "quorvale: no HOME or XDG_DATA_HOME for the data directory; use --dir\n";
            return 2;
        }
        if (const StartStatus prepared = prepareDefaultDataDirectory(*fallback); !prepared.ok()) {
            std::cerr << "quorvale: " << prepared.error << "\n";
            return 2;
        }
        settings.dataDirectory = *fallback;
    }
    if (!options.printer.empty()) {
        if (const StartStatus checked = checkPrinter(options.printer); !checked.ok()) {
            std::cerr << "quorvale: " << checked.error << "\n";
            return 2;
        }
    }
    // This replaces the whole struct, so anything set in it earlier is lost unless passed in, as
    // the directory is. The times mode is therefore set below, and accurateTimes only after this
    // function has returned.
    settings = programSettings(settings.dataDirectory, options.printer);
    if (!options.times.empty()) {
        // The mode asked for holds for this run even when it cannot be saved.
        settings.timesMode = options.times == "accurate" ? TimesMode::accurate : TimesMode::classic;
        Files files;
        files.directory = settings.dataDirectory;
        if (!saveTimesSetting(files, *settings.timesMode))
            std::cerr << "quorvale: cannot save the times mode in " << settings.dataDirectory << "/"
                      << settingsFileName << "; it holds for this run only\n";
    }
    return std::nullopt;
}

// The order of the tests is the precedence: headless wins if both flags are set, and the terminal
// is tried only when neither is.
int runOnChosenFrontend(const CommandLine& options, const ProgramSettings& settings) {
    if (options.headless) return runHeadless(settings, options.keysFile, options.snapshotDir);
    if (options.window) return runInWindowModule(settings, options.printer);
    if (TerminalFrontend::available()) return runInTerminal(settings);
    // Started from a desktop, with no terminal around it: the window.
    if (const std::optional<int> status = runInWindowModuleIfDisplay(settings, options.printer))
        return *status;
    std::cerr << "quorvale: standard input and output are not a terminal; "
                 "use --headless --keys FILE to run without one\n";
    return 1;
}

}  // namespace

int runApp(int argc, char** argv) {
    CommandLine options;
    if (const std::optional<int> status = parseCommandLine(argc, argv, options)) return *status;
    // Subcommands run before the settings are worked out, so they do not depend on a usable data
    // directory or printer.
    if (options.subcommand) return options.subcommand();
    ProgramSettings settings;
    if (const std::optional<int> status = settingsFrom(options, settings)) return *status;
    // The engine's times, which the menu's times key switches to; they live
    // as long as the run.
    const exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
    settings.accurateTimes = accurate.source;
    return runOnChosenFrontend(options, settings);
}

}  // namespace quorvale
