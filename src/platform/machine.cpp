/*
 * Builds the title a frontend shows and switches between the two screens, clearing the one being
 * entered.
 */
#include "platform/machine.h"

namespace quorvale {

std::string shownTitle(const Machine& machine) {
    std::string shown = "quorvale";
    if (!machine.timesTitle.empty()) shown += " (" + machine.timesTitle + ")";
    if (!machine.title.empty()) shown += " - " + machine.title;
    return shown;
}

bool setTextMode(Machine& m) {
    if (!m.textModeAvailable) return false;
    // When text mode is already on, the cells and cursor stay as they are.
    if (m.mode != DisplayMode::text) {
        m.mode = DisplayMode::text;
        clearScreen(m.text);
    }
    return true;
}

void setChartMode(Machine& m) {
    m.mode = DisplayMode::chart;
    clearChart(m.chart);
    setChartColours(m.chart, 0, 0);
}

}  // namespace quorvale
