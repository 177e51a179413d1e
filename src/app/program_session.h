#pragma once
// The program on one frontend: where its files and printed lines go, and
// the machine it runs on, built around the frontend's keyboard and clock.
#include <memory>
#include <string>

#include "platform/machine.h"
#include "core/error_positions.h"
#include "platform/printer_sinks.h"
#include "shell/program.h"

namespace quorvale {

// What the frontend takes from the command line for the program.
struct ProgramSettings {
    std::string dataDirectory;
    std::string printer;  // a spool file, or "|COMMAND"
};

// Runs the program until it ends on a started frontend (a Keyboard and a
// Clock with attach(const Machine&)). Returns the program's exit status; a
// frontend that ends the program (a closed window, a hang-up) gives 0.
template <class Frontend>
int runProgramOn(Frontend& frontend, const ProgramSettings& settings) {
    Machine machine(frontend, frontend);
    frontend.attach(machine);
    machine.files.directory = settings.dataDirectory;
    std::unique_ptr<PrinterSink> printer = makePrinterSink(settings.printer, ErrorPosition::printer);
    machine.printer.sink = printer.get();
    auto ctx = std::make_unique<Context>(machine);
    try {
        return runProgram(*ctx);
    } catch (const EndOfProgram&) {
        return 0;
    }
}

}  // namespace quorvale
