#pragma once
// Where printed lines go: appended to a spool file, or piped to a command
// (such as lp) when each job ends.
#include <memory>
#include <string>

#include "platform/printer.h"

namespace quorvale {

// "|COMMAND" pipes each job to the command; anything else is a file path.
// Its faults are reported at the given positions.
std::unique_ptr<PrinterSink> makePrinterSink(const std::string& destination,
                                             PrinterErrorPositions positions);

}  // namespace quorvale
