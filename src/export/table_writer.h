#pragma once
// The table for people: a heading for each place, then its days in aligned
// columns: each day's periods as windows in time order with the day's
// rating (TableColumns::windows), or one line a day with the events' times,
// the sun, the moon and the rating (TableColumns::events).
#include <cstddef>
#include <ostream>

#include "export/export_types.h"
#include "export/writers.h"

namespace quorvale::exporting {

// The writer's calls (writers.h).
void beginTable(std::ostream& out, const DocumentInfo& info);
void tablePlaceBegin(PlaceWriting& place);
void tableDay(PlaceWriting& place, const DayRecord& day);
void tablePlaceEnd(PlaceWriting& place);
void endTable(std::ostream& out, const DocumentInfo& info);

}  // namespace quorvale::exporting
