#include "forecast/table_line.h"

#include <cstring>

#include "classic/calendar.h"
#include "classic/prime_times.h"
#include "classic/table_line_text.h"

namespace quorvale {

namespace {

// The screen's line through its calls: for a label that does not fit the
// layout, or a row that would wrap past column 80.
void writeScreenLineByCalls(PcTextScreen& s, std::string_view label, const PrimeTimeTexts& times) {
    tabTo(s, 20);
    writeText(s, label);
    tabTo(s, 38);
    writeText(s, "    ");
    writeText(s, times.earlier());
    tabTo(s, 51);
    writeText(s, times.later());
}

}  // namespace

void writeTableLine(Context& ctx, const DayTimes& day) {
    PcTextScreen& s = ctx.machine.text;
    Printer& p = ctx.machine.printer;
    WorkingState& st = ctx.state;
    const PrimeTimeTexts times = primeTimeTexts(PrimeTimeHours{day.earlierPrime, day.laterPrime});
    const bool hardCopy = st.hardCopy;
    if (!st.headerShown) {
        clearScreen(s);
        st.headerShown = true;
        moveCursor(s, 9, 20);
        writeText(s, "    DATE                PRIME TIMES");
        if (!ctx.times.mark.empty()) {
            writeText(s, "    ");
            writeText(s, ctx.times.mark);
        }
        endLine(s);
        moveCursor(s, 11, 1);
        if (hardCopy) {
            printTab(p, 22);
            printText(p, "   DATE                   PRIME TIMES");
            if (!ctx.times.mark.empty()) {
                printText(p, "    ");
                printText(p, ctx.times.mark);
            }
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
    static_assert(56 + sizeof labelBuffer + 2 * PrimeTimeTexts::clockTextRoom <= LineLayout::room);
    const bool fitsLayout = label.size() <= sizeof labelBuffer;
    // Every line starts at column 1 and ends before column 80: the screen
    // takes it in one write, the same cells as the calls would write.
    if (fitsLayout && s.cursor.column == 1) {
        LineLayout line;
        layOutScreenLine(line, label, times);
        if (line.text().size() <= static_cast<std::size_t>(textColumns))
            writeText(s, line.text());
        else
            writeScreenLineByCalls(s, label, times);
    } else {
        writeScreenLineByCalls(s, label, times);
    }
    endLine(s);
    if (hardCopy) {
        if (fitsLayout && p.line.empty()) {
            LineLayout line;
            layOutPrinterLine(line, label, times);
            printLine(p, line.text());
        } else {
            printTab(p, 20);
            printText(p, label);
            printTab(p, 44);
            printText(p, times.earlier());
            printTab(p, 57);
            printText(p, times.later());
            printEndLine(p);
        }
    }
}

}  // namespace quorvale
