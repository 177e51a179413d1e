#include "forecast/table_line.h"

#include "dates/calendar.h"
#include "forecast/prime_times.h"

namespace quorvale {

void writeTableLine(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    Printer& p = ctx.machine.printer;
    WorkingState& st = ctx.state;
    const PrimeTimeTexts times = primeTimeTexts(st.moonOverhead);
    const bool hardCopy = st.hardCopy == 1;
    if (st.headerShown == 0) {
        clearScreen(s);
        st.headerShown = 1;
        moveCursor(s, 9, 20);
        writeText(s, "    DATE                PRIME TIMES");
        endLine(s);
        moveCursor(s, 11, 1);
        if (hardCopy) {
            printTab(p, 22);
            printText(p, "   DATE                   PRIME TIMES");
            printEndLine(p);
            printEndLine(p);
        }
    }
    // The label goes to the screen and the printer from a buffer of the line's own.
    char labelBuffer[64];
    std::string_view label = writeDateLabel(st.date, labelBuffer);
    std::string longLabel;
    if (label.empty()) {
        longLabel = formatDateLabel(st.date);
        label = longLabel;
    }
    tabTo(s, 20);
    writeText(s, label);
    tabTo(s, 38);
    writeText(s, "    ");
    writeText(s, times.earlier());
    tabTo(s, 51);
    writeText(s, times.later());
    endLine(s);
    if (hardCopy) {
        printTab(p, 20);
        printText(p, label);
        printTab(p, 44);
        printText(p, times.earlier());
        printTab(p, 57);
        printText(p, times.later());
        printEndLine(p);
    }
}

}  // namespace quorvale
