#pragma once
// The name of the time in which a chart's hours and a table's prime times
// are given, written at the foot of every chart and below every table.
#include <string>

#include "core/context.h"

namespace quorvale {

// "Eastern Standard Time" to "Pacific Daylight Savings Time" for zone numbers
// 5 to 8; empty for any other zone.
std::string zoneLabel(float zoneNumber, float daylightInEffect);

// Writes the label at row 25, column 10 of the screen being shown (chart or
// text), without a line end, so nothing scrolls. When a table is being
// printed, the label also goes to the printer after the current line is
// ended, at column 20, on a line of its own.
void showZoneLabel(Context& ctx, float zoneNumber, float daylightInEffect, bool printing);

}  // namespace quorvale
