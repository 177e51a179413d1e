#pragma once
// The program put on a machine: the frontend's keyboard and clock, the data
// directory, where printed lines go and the calls the file layer makes. Every
// run of the program goes through one: the app's frontends, the tests, the
// benchmarks and the fuzz targets.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "classic/classic_times.h"
#include "core/context.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "platform/printer.h"

namespace quorvale {

struct ProgramSettings {
    std::string dataDirectory;
    // A spool file, or "|COMMAND" (see makePrinterSink); ignored when
    // printerSink is given. Neither: printed lines go nowhere.
    std::string printer;
    PrinterSink* printerSink = nullptr;  // a sink of the caller's own
    OsFileCalls* fileCalls = nullptr;    // null: the real calls
    // The default spool file in the data directory is never opened through a link.
    bool printerInDataDirectory = false;
    // Where the chart and the table get their times: the classic estimate.
    TimesSource times = classicTimesSource();
    // The engine's times, which the menu's times key switches to; day null
    // for none (the key then does nothing).
    TimesSource accurateTimes = {};
    // The mode --times asked for (the app saves it in SETTINGS.DAT); none:
    // the mode SETTINGS.DAT holds.
    std::optional<TimesMode> timesMode = std::nullopt;
};

// The settings of a run on the data directory with the printer the user
// named: a spool file or "|COMMAND", or empty for the data directory's own
// spool file, which is never opened through a link.
ProgramSettings programSettings(const std::string& dataDirectory, const std::string& printerOption);

// The exit statuses of a run.
namespace ExitStatus {
inline constexpr int done = 0;            // "EXIT TO DOS -", or the frontend ended the program
inline constexpr int displayRefused = 1;  // no 80-column text
inline constexpr int unusable = 2;        // bad options, a script or directory that cannot be used
inline constexpr int scriptRanOut = 3;    // the keys ran out while the program waited for one
}  // namespace ExitStatus

class ProgramSession {
  public:
    ProgramSession(Keyboard& keyboard, Clock& clock, const ProgramSettings& settings);
    ProgramSession(const ProgramSession&) = delete;
    ProgramSession& operator=(const ProgramSession&) = delete;

    Machine& machine() { return machine_; }
    Context& context() { return *context_; }
    // A new working state and new tables, as before the program's first start.
    void resetContext();

    // Runs the program until it ends and gives its exit status: done after
    // "EXIT TO DOS -" or an end by the frontend (a closed window, a hang-up),
    // displayRefused, or scriptRanOut when the keys of a script ran out.
    // Other exceptions pass through.
    int run();

  private:
    Machine machine_;
    std::unique_ptr<PrinterSink> ownPrinter_;
    std::unique_ptr<Context> context_;
    TimesChoice choice_;
};

// The lines for standard error once the program has ended (run_report.h).
std::vector<std::string> endOfRunReport(const Machine& machine, const ProgramSettings& settings);

// The program on a started frontend (a Keyboard and a Clock with
// attach(const Machine&)). The report is set to the lines for standard
// error, which the caller writes once the frontend has given the display back.
template <class Frontend>
int runProgramOn(Frontend& frontend, const ProgramSettings& settings,
                 std::vector<std::string>& report) {
    ProgramSession session(frontend, frontend, settings);
    frontend.attach(session.machine());
    const int status = session.run();
    report = endOfRunReport(session.machine(), settings);
    return status;
}

}  // namespace quorvale
