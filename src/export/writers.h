#pragma once
// One writer a format. A writer knows only the records: it is told the
// document's facts once, then given the places one at a time in the order
// of the request, so that a batch of many places never has to be held whole.
#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

#include "export/export_types.h"

namespace quorvale::exporting {

struct Writer {
    void (*begin)(std::ostream& out, const DocumentInfo& info);
    // index counts the places from 0 in the order given.
    void (*place)(std::ostream& out, const DocumentInfo& info, const PlaceRecord& place,
                  std::size_t index);
    void (*end)(std::ostream& out, const DocumentInfo& info);
};

// The writer of a format.
std::optional<Writer> writerFor(Format format);

// The facts of the document that a request gives; the tzdata version, the
// program's version and the stamp are left to the caller.
DocumentInfo documentInfoFor(const Request& request);

// begin, every place, end.
void writeDocument(std::ostream& out, const Writer& writer, const DocumentInfo& info,
                   const std::vector<PlaceRecord>& places);

}  // namespace quorvale::exporting
