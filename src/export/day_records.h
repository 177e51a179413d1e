#pragma once
// The engine's local days turned into the export's days: periods, the
// rating curve and the day's rating.
#include <memory>
#include <vector>

#include "events/local_days.h"
#include "export/export_types.h"

namespace quorvale::exporting {

// withNeighbours holds the day before the first wanted and the day after
// the last: they are not returned, but lend their periods and sun events to
// the edges of the days beside them. A date the clock skipped lends nothing
// and is passed over: the days either side of it lend to each other. Fewer
// than three days give none. The days are taken by value: a caller done
// with them moves them in, and each becomes its record's day without a copy.
std::vector<DayRecord> dayRecordsFrom(std::vector<events::LocalDay> withNeighbours,
                                      int majorMinutes, int minorMinutes);

// A place's record from its request, the clock its times are shown on and
// its days with their neighbours (as dayRecordsFrom takes them).
PlaceRecord placeRecordFrom(const Request& request, const RequestPlace& place,
                            std::shared_ptr<const events::TimeZone> zone,
                            std::vector<events::LocalDay> withNeighbours);

}  // namespace quorvale::exporting
