/*
 * Sets up a machine from the settings and runs the program on it. The constructor fills the
 * machine's files and printer, settles which times apply, and only then builds the context, which
 * refers to that machine. run turns the program's return value and its two ending exceptions into
 * exit statuses.
 */
#include "app/program_session.h"

#include "core/error_positions.h"
#include "platform/headless/headless_runner.h"
#include "platform/keyboard.h"
#include "platform/printer_sinks.h"
#include "shell/program.h"
#include "shell/times_setting.h"

namespace quorvale {

ProgramSettings programSettings(const std::string& dataDirectory,
                                const std::string& printerOption) {
    ProgramSettings settings;
    settings.dataDirectory = dataDirectory;
    settings.printer = printerOption.empty() ? dataDirectory + "/PRINTER.TXT" : printerOption;
    settings.printerInDataDirectory = printerOption.empty();
    return settings;
}

// The directory and file calls are set first because readTimesSetting reads through them. A sink
// given by the caller wins over a printer path; one made here is owned by ownPrinter_, while the
// machine holds just a plain pointer.
ProgramSession::ProgramSession(Keyboard& keyboard, Clock& clock, const ProgramSettings& settings)
    : machine_(keyboard, clock) {
    machine_.files.directory = settings.dataDirectory;
    if (settings.fileCalls) machine_.files.os = settings.fileCalls;
    if (settings.printerSink) {
        machine_.printer.sink = settings.printerSink;
    } else if (!settings.printer.empty()) {
        ownPrinter_ = makePrinterSink(
            settings.printer, ErrorPosition::printer,
            settings.printerInDataDirectory ? PrinterPath::noLinks : PrinterPath::asGiven);
        machine_.printer.sink = ownPrinter_.get();
    }
    choice_.classic = settings.times;
    choice_.accurate = settings.accurateTimes;
    // Without the engine's times there is nothing to choose, and the
    // settings file is not read.
    if (settings.timesMode)
        choice_.mode = *settings.timesMode;
    else if (choice_.accurate.day)
        choice_.mode = readTimesSetting(machine_.files);
    resetContext();
}

// The machine is kept and the context replaced, so a reference taken from context() earlier
// dangles afterwards. Each reset starts again from the choice made in the constructor.
void ProgramSession::resetContext() {
    context_ = std::make_unique<Context>(machine_);
    context_->choice = choice_;
    chooseTimes(*context_, choice_.mode);
}

int ProgramSession::run() {
    try {
        return runProgram(*context_) == 0 ? ExitStatus::done : ExitStatus::displayRefused;
    } catch (const ScriptExhausted&) {
        return ExitStatus::scriptRanOut;
    } catch (const EndOfProgram&) {
        return ExitStatus::done;
    }
}

}  // namespace quorvale
