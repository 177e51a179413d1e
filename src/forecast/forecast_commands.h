#pragma once
// The three forecast commands of the menu; their dates go through
// processDates (date_loop.h).
#include "core/context.h"

namespace quorvale {

Reentry runSingleDateChart(Context& ctx);
Reentry runDateBlockChart(Context& ctx);
Reentry runPrimeTimesTable(Context& ctx);

// The run flags are 0 whenever a command starts, also after the date entry
// screen went back to the menu without a restart.
void clearRunFlags(WorkingState& state);

}  // namespace quorvale
