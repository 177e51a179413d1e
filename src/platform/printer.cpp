#include "platform/printer.h"

#include <string>

namespace quorvale {

namespace {
constexpr std::size_t partSize = 64 * 1024;

// The pending lines go to the sink; the buffer keeps its room for the next
// part, and is emptied whether the sink takes the part or throws.
void handOn(Printer& p) {
    if (p.pending.empty() || !p.sink) return;
    p.jobOpen = true;
    struct Emptied {
        std::string& text;
        ~Emptied() { text.clear(); }
    } emptied{p.pending};
    p.sink->writeJobPart(p.pending);
}
}  // namespace

void printText(Printer& p, std::string_view text) { p.line += text; }

void printTab(Printer& p, int column) {
    if (static_cast<int>(p.line.size()) < column - 1) p.line.resize(column - 1, ' ');
}

void printEndLine(Printer& p) {
    p.pending += p.line;
    p.pending += '\n';
    p.line.clear();
    ++p.jobLines;
    if (p.pending.size() >= partSize) handOn(p);
}

void printLine(Printer& p, std::string_view text) {
    if (!p.line.empty()) {
        printText(p, text);
        printEndLine(p);
        return;
    }
    p.pending += text;
    p.pending += '\n';
    ++p.jobLines;
    if (p.pending.size() >= partSize) handOn(p);
}

void endPrintJob(Printer& p) {
    if (!p.line.empty()) printEndLine(p);
    handOn(p);
    if (p.jobOpen && p.sink) {
        p.jobOpen = false;
        p.sink->finishJob();
        p.linesPrinted += p.jobLines;
    }
    p.jobLines = 0;
}

void discardPrintJob(Printer& p) {
    p.pending.clear();
    p.line.clear();
    p.jobLines = 0;
    if (p.jobOpen && p.sink) {
        p.jobOpen = false;
        p.sink->abandonJob();
    }
}

}  // namespace quorvale
