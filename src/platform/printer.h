#pragma once
// The line printer: plain text lines, handed on as a job when a command ends.
#include <string>
#include <string_view>

namespace quorvale {

class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    // Takes the finished lines of one print job, each ended by a line feed.
    // A fault throws PlatformFailure with a printer code (24, 27 or 57).
    virtual void printJob(const std::string& lines) = 0;
};

// The printer as the program drives it: write text, tab to a column, end a
// line. Lines collect in the current job until endPrintJob() hands them on.
struct Printer {
    PrinterSink* sink = nullptr;
    std::string job;
    std::string line;
};

void printText(Printer& p, std::string_view text);
// Blanks up to the given column (counted from 1).
void printTab(Printer& p, int column);
void printEndLine(Printer& p);
// Hands the job's lines to the printer; nothing is lost when it fails, and
// nothing is reported as printed that did not reach it.
void endPrintJob(Printer& p);
// Drops an unfinished job (the restart that follows a failure).
void discardPrintJob(Printer& p);

}  // namespace quorvale
