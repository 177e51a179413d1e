#pragma once
// One JSON document: the method, the tzdata version and the places, each
// with its days and their events (the shape is described in the man page).
#include <cstddef>
#include <ostream>

#include "export/export_types.h"
#include "export/writers.h"

namespace quorvale::exporting {

void beginJson(std::ostream& out, const DocumentInfo& info);
void jsonPlaceBegin(PlaceWriting& place);
void jsonDay(PlaceWriting& place, const DayRecord& day);
void jsonPlaceEnd(PlaceWriting& place);
void endJson(std::ostream& out, const DocumentInfo& info);

}  // namespace quorvale::exporting
