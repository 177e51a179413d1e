// quorvale: options -> the chosen frontend -> the program.
// The program itself takes nothing from the command line or the environment;
// the frontend around it does: where the data files live, where printed
// lines go, and how the screen is shown.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "platform/data_directory.h"
#include "platform/headless/run_headless.h"
#include "shell/program_session.h"

#ifdef QUORVALE_HAVE_TERMINAL
#include "platform/terminal/terminal_frontend.h"
#endif
#ifdef QUORVALE_HAVE_WINDOW
#include "platform/window/load_window.h"
#endif

namespace {

using namespace quorvale;

#ifdef QUORVALE_HAVE_TERMINAL
int runInTerminal(const ProgramSettings& settings) {
    TerminalFrontend terminal;
    std::string error;
    if (!terminal.start(error)) {
        std::cerr << "quorvale: " << error << "\n";
        return 1;
    }
    return runProgramOn(terminal, settings);
}
#endif

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"quorvale: fishing prime times and forecast charts for one location"};
    app.set_version_flag("--version", std::string("quorvale ") + QUORVALE_VERSION);
    std::string dir, printer, keys, snapshots;
    bool headless = false, window = false;
    app.add_option("--dir", dir,
                   "directory holding LOCFILE.DAT and CITY_LOC.DAT "
                   "(default: $XDG_DATA_HOME/quorvale or ~/.local/share/quorvale)");
    app.add_option("--printer", printer,
                   "file that printed lines are appended to (default: PRINTER.TXT in the data "
                   "directory), or '|COMMAND' to pipe each print job to a command such as lp");
    app.add_flag("--headless", headless, "run without a display, keys from a script");
    app.add_flag("--window", window,
                 "show the program in a window (the default outside a terminal when a display "
                 "is available)");
    app.add_option("--keys", keys, "key script for --headless ('-' for standard input)");
    app.add_option("--snapshots", snapshots,
                   "with --headless: write a JSON snapshot and a PNG picture at every key wait, pause and at the end");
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
    if (headless && window) {
        std::cerr << "quorvale: --headless and --window exclude each other\n";
        return 2;
    }
    if (headless && keys.empty()) {
        std::cerr << "quorvale: --headless needs --keys FILE\n";
        return 2;
    }
    if (!headless && (!keys.empty() || !snapshots.empty())) {
        std::cerr << "quorvale: --keys and --snapshots need --headless\n";
        return 2;
    }

    ProgramSettings settings;
    if (!dir.empty()) {
        if (std::string error = checkUserDataDirectory(dir); !error.empty()) {
            std::cerr << "quorvale: " << error << "\n";
            return 2;
        }
        settings.dataDirectory = dir;
    } else {
        auto fallback = defaultDataDirectory();
        if (!fallback) {
            std::cerr << "quorvale: no HOME or XDG_DATA_HOME for the data directory; use --dir\n";
            return 2;
        }
        if (std::string error = prepareDefaultDataDirectory(*fallback); !error.empty()) {
            std::cerr << "quorvale: " << error << "\n";
            return 2;
        }
        settings.dataDirectory = *fallback;
    }
    settings.printer = printer.empty() ? settings.dataDirectory + "/PRINTER.TXT" : printer;

    if (headless) return runHeadless(settings, keys, snapshots);
#ifdef QUORVALE_HAVE_WINDOW
    if (window) return runInWindowModule(settings);
#endif
#ifdef QUORVALE_HAVE_TERMINAL
    if (TerminalFrontend::available()) return runInTerminal(settings);
#endif
#ifdef QUORVALE_HAVE_WINDOW
    // Started from a desktop, with no terminal around it: the window.
    if (const std::optional<int> status = runInWindowModuleIfDisplay(settings)) return *status;
#endif
    std::cerr << "quorvale: standard input and output are not a terminal; "
                 "use --headless --keys FILE to run without one\n";
    return 1;
}
