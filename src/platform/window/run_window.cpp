#include "platform/window/run_window.h"

#include <iostream>
#include <memory>

#include "platform/printer_sinks.h"
#include "platform/window/window_frontend.h"
#include "shell/program.h"

namespace quorvale {

int runInWindow(const ProgramSettings& settings) {
    WindowFrontend window;
    std::string error;
    if (!window.start(error)) {
        std::cerr << "quorvale: " << error << "\n";
        return 1;
    }
    Machine machine(window, window);
    window.attach(machine);
    machine.files.directory = settings.dataDirectory;
    std::unique_ptr<PrinterSink> printer = makePrinterSink(settings.printer);
    machine.printer.sink = printer.get();
    auto ctx = std::make_unique<Context>(machine);
    try {
        return runProgram(*ctx);
    } catch (const EndOfProgram&) {
        return 0;
    }
}

}  // namespace quorvale
