#include "platform/printer.h"

#include <string>

namespace quorvale {

void printText(Printer& p, std::string_view text) { p.line += text; }

void printTab(Printer& p, int column) {
    if (static_cast<int>(p.line.size()) < column - 1) p.line.resize(column - 1, ' ');
}

void printEndLine(Printer& p) {
    p.job += p.line;
    p.job += '\n';
    p.line.clear();
}

void endPrintJob(Printer& p) {
    if (!p.line.empty()) printEndLine(p);
    std::string job;
    job.swap(p.job);
    if (!job.empty() && p.sink) p.sink->printJob(job);
}

void discardPrintJob(Printer& p) {
    p.job.clear();
    p.line.clear();
}

}  // namespace quorvale
