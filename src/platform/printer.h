#pragma once
// The line printer: plain text lines, handed on as one job per command.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvale {

// Where a print job's lines go. A fault throws PlatformFailure with a
// printer code (24 not responding, 27 out of paper, 57 device error).
class PrinterSink {
  public:
    virtual ~PrinterSink() = default;
    // The next lines of the open job, each ended by a line feed.
    virtual void writeJobPart(const std::string& lines) = 0;
    // The job is complete: it is printed now, or the failure says why not.
    virtual void finishJob() = 0;
    // The job will not be finished: whatever of it was taken is dropped.
    virtual void abandonJob() = 0;
};

// The positions a printer's faults are reported at: writing a part of a
// job, and handing a finished job on.
struct PrinterErrorPositions {
    int16_t write = 0;
    int16_t jobEnd = 0;
};

// The printer as the program drives it: write text, tab to a column, end a
// line. Lines gather in a small buffer and go to the sink in parts, so a
// long table costs no more memory than a short one.
struct Printer {
    PrinterSink* sink = nullptr;
    std::string pending;    // ended lines not yet handed to the sink
    std::string line;       // the line being written
    bool jobOpen = false;   // some of the job went to the sink already
    long jobLines = 0;      // lines ended in the job being printed
    long linesPrinted = 0;  // lines of the jobs the sink has printed
};

void printText(Printer& p, std::string_view text);
// Blanks up to the given column (counted from 1).
void printTab(Printer& p, int column);
void printEndLine(Printer& p);
// The text and the line end, as printText and printEndLine write them.
void printLine(Printer& p, std::string_view text);
// Hands the rest of the job to the sink and has it printed.
void endPrintJob(Printer& p);
// Drops an unfinished job (the restart after a failure or an abandoned command).
void discardPrintJob(Printer& p);

}  // namespace quorvale
