/*
 * Turns a zone number and a daylight flag into a name through a four-row table, then puts that
 * name on the screen in use and, on request, on the printer. The lookup touches no machine state;
 * the display function calls it once and sends the same text to both outputs.
 */
#include "forecast/zone_label.h"

#include <array>
#include <string_view>

namespace quorvale {

namespace {

struct ZoneNames {
    float zoneNumber;
    std::string_view standard;
    std::string_view daylight;
};

constexpr std::array<ZoneNames, 4> zoneNames{{
    {5, "Eastern Standard Time", "Eastern Daylight Savings Time"},
    {6, "Central Standard Time", "Central Daylight Savings Time"},
    {7, "Mountain Standard Time", "Mountain Daylight Savings Time"},
    {8, "Pacific Standard Time", "Pacific Daylight Savings Time"},
}};

}  // namespace

std::string zoneLabel(float zoneNumber, float daylightInEffect) {
    // Float equality is exact: 5.5 matches no row. A daylight value other than 1 picks the
    // standard name.
    for (const ZoneNames& zone : zoneNames)
        if (zone.zoneNumber == zoneNumber)
            return std::string(daylightInEffect == 1 ? zone.daylight : zone.standard);
    return {};
}

void showZoneLabel(Context& ctx, float zoneNumber, float daylightInEffect, bool printing) {
    Machine& m = ctx.machine;
    const std::string label = zoneLabel(zoneNumber, daylightInEffect);
    if (m.mode == DisplayMode::chart) {
        moveChartCursor(m.chart, 25, 10);
        writeChartText(m.chart, label);
    } else {
        moveCursor(m.text, 25, 10);
        writeText(m.text, label);
    }
    if (printing) {
        // Ending the table's last line first leaves an empty line above the label.
        printEndLine(m.printer);
        printTab(m.printer, 20);
        printText(m.printer, label);
        printEndLine(m.printer);
    }
}

}  // namespace quorvale
