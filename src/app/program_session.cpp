#include "app/program_session.h"

#include "core/error_positions.h"
#include "platform/headless/headless_runner.h"
#include "platform/keyboard.h"
#include "platform/printer_sinks.h"
#include "shell/program.h"

namespace quorvale {

ProgramSettings programSettings(const std::string& dataDirectory,
                                const std::string& printerOption) {
    ProgramSettings settings;
    settings.dataDirectory = dataDirectory;
    settings.printer = printerOption.empty() ? dataDirectory + "/PRINTER.TXT" : printerOption;
    settings.printerInDataDirectory = printerOption.empty();
    return settings;
}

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
    times_ = settings.times;
    resetContext();
}

void ProgramSession::resetContext() {
    context_ = std::make_unique<Context>(machine_);
    context_->times = times_;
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
