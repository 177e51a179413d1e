#include "forecast/zone_label.h"

#include <string>

namespace quorvale {

void showZoneLabel(Context& ctx, std::string_view label, bool printing) {
    Machine& m = ctx.machine;
    const std::string text(label);
    if (m.mode == DisplayMode::chart) {
        moveChartCursor(m.chart, 25, 10);
        writeChartText(m.chart, text);
    } else {
        moveCursor(m.text, 25, 10);
        writeText(m.text, text);
    }
    if (printing) {
        // Ending the table's last line first leaves an empty line above the label.
        printEndLine(m.printer);
        printTab(m.printer, 20);
        printText(m.printer, text);
        printEndLine(m.printer);
    }
}

}  // namespace quorvale
