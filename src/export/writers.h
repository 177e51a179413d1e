#pragma once
// One writer a format. A writer knows only the records. It is told the
// document's facts once (begin), then each place in the order of the request:
// the place's start with its facts, its days one at a time in order, and its
// end; then the document's end. Each place may be written to a text of its
// own on another thread; what a writer keeps between a place's calls it keeps
// in that place's PlaceWriting, never in the writer.
#include <any>
#include <cstddef>
#include <ostream>
#include <vector>

#include "export/export_types.h"

namespace quorvale::exporting {

// One place being written.
struct PlaceWriting {
    std::ostream& out;
    const DocumentInfo& info;
    // The place's name, coordinates and clock; its days as far as they are
    // known (a writer reads each day from its day call).
    const PlaceRecord& place;
    std::size_t index;  // the places counted from 0 in the order given
    std::any held;      // the writer's own, from placeBegin to placeEnd
};

struct Writer {
    void (*begin)(std::ostream& out, const DocumentInfo& info);
    void (*placeBegin)(PlaceWriting& place);
    void (*day)(PlaceWriting& place, const DayRecord& day);
    void (*placeEnd)(PlaceWriting& place);
    void (*end)(std::ostream& out, const DocumentInfo& info);
};

// The facts of the document that a request gives; the tzdata version, the
// program's version and the stamp are left to the caller.
DocumentInfo documentInfoFor(const Request& request);

// One place: its start, every day of place.days, its end.
void writePlace(std::ostream& out, const Writer& writer, const DocumentInfo& info,
                const PlaceRecord& place, std::size_t index);

// begin, every place, end.
void writeDocument(std::ostream& out, const Writer& writer, const DocumentInfo& info,
                   const std::vector<PlaceRecord>& places);

}  // namespace quorvale::exporting
