#pragma once
// Where printed lines go: appended to a spool file, or piped to a command
// (such as lp) when each job ends.
#include <memory>
#include <string>

#include "platform/printer.h"

namespace quorvale {

// How a spool file's path is opened: as the user gave it (a link such as
// /dev/stdout works), or, for the program's own file in a data directory
// that others may write, never through a link (a link there is a printer
// that does not answer).
enum class PrinterPath { asGiven, noLinks };

// "|COMMAND" pipes each job to the command; anything else is a file path.
// Its faults are reported at the given positions.
std::unique_ptr<PrinterSink> makePrinterSink(const std::string& destination,
                                             PrinterErrorPositions positions,
                                             PrinterPath path = PrinterPath::asGiven);

}  // namespace quorvale
