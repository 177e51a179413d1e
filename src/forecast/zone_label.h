#pragma once
// The zone's name written at the foot of every chart and below every table.
#include "classic/zone_label.h"
#include "core/context.h"

namespace quorvale {

// Writes the label at row 25, column 10 of the screen being shown (chart or
// text), without a line end, so nothing scrolls. When a table is being
// printed, the label also goes to the printer after the current line is
// ended, at column 20, on a line of its own.
void showZoneLabel(Context& ctx, std::string_view label, bool printing);

}  // namespace quorvale
