#pragma once
// The three forecast commands of the menu.
#include "shell/context.h"

namespace quorvale {

Reentry runSingleDateChart(Context& ctx);
Reentry runDateBlockChart(Context& ctx);
Reentry runPrimeTimesTable(Context& ctx);

}  // namespace quorvale
