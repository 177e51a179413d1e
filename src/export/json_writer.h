#pragma once
// One JSON document: the method, the tzdata version and the places, each
// with its days and their events (the shape is described in the man page).
#include <cstddef>
#include <ostream>

#include "export/export_types.h"

namespace quorvale::exporting {

void beginJson(std::ostream& out, const DocumentInfo& info);
void writeJsonPlace(std::ostream& out, const DocumentInfo& info, const PlaceRecord& place,
                    std::size_t index);
void endJson(std::ostream& out, const DocumentInfo& info);

}  // namespace quorvale::exporting
