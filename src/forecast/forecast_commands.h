#pragma once
// The three forecast commands of the menu, and the loop over their dates.
#include "core/context.h"

namespace quorvale {

Reentry runSingleDateChart(Context& ctx);
Reentry runDateBlockChart(Context& ctx);
Reentry runPrimeTimesTable(Context& ctx);

// The per-date loop shared by the three commands, from the current date.
Reentry processDates(Context& ctx);
// One date's line of the prime-times table, on the screen and, with hard
// copy, on the printer; the heading first.
void writeTableLine(Context& ctx);
// The run flags are 0 whenever a command starts, also after the date entry
// screen went back to the menu without a restart.
void clearRunFlags(WorkingState& state);

}  // namespace quorvale
