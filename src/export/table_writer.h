#pragma once
// The table for people: a heading for each place, then one aligned line a
// day with the periods' times, the sun, the moon and the day's rating.
#include <cstddef>
#include <ostream>

#include "export/export_types.h"

namespace quorvale::exporting {

void beginTable(std::ostream& out, const DocumentInfo& info);
void writeTablePlace(std::ostream& out, const DocumentInfo& info, const PlaceRecord& place,
                     std::size_t index);
void endTable(std::ostream& out, const DocumentInfo& info);

}  // namespace quorvale::exporting
