#pragma once
// The loop over the dates of a forecast command: the moon for each date,
// then its chart or its table line; a date block goes on to the next day
// here, up to the block's end.
#include "core/context.h"

namespace quorvale {

// The per-date loop shared by the three commands, from the current date.
Reentry processDates(Context& ctx);

// Sets info to the date of dayNumber on the calendar of the times in force:
// the classic one, or the calculation's own. False when that calendar does
// not serve the day (past the end of its span).
bool setDateOfDay(Context& ctx, double dayNumber, DateInfo& info);

}  // namespace quorvale
