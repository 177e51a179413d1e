#include "forecast/forecast_commands.h"

namespace quorvale {

// Not built yet: each command restarts the program at once.
Reentry runSingleDateChart(Context&) { return Reentry::restart; }
Reentry runDateBlockChart(Context&) { return Reentry::restart; }
Reentry runPrimeTimesTable(Context&) { return Reentry::restart; }

}  // namespace quorvale
