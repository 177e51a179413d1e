#pragma once
// A planned run written a document a place, as a calendar of several places
// is: the places built by the plan's workers as writeExport builds them, and
// each place's document, whole, handed on in the order given.
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>

#include "export/export_plan.h"
#include "export/export_run.h"
#include "export/place_batch.h"
#include "export/writers.h"

namespace quorvale::exporting {

// Puts the place's document on a stream: the writer's begin, the place and
// the end, told a DocumentInfo of that place alone (placeName its name).
using PlaceDocument = std::function<void(std::ostream& out)>;

// Given the place's index and its document, writes it somewhere (a file
// written whole or not at all): true when written, else false with one line
// in whyNot. The document may throw; the file is then not to be left.
using PlaceFile =
    std::function<bool(std::size_t index, const PlaceDocument& document, std::string& whyNot)>;

// Every place of the plan to file, one call a place on the calling thread,
// from the first on, while the workers build the places after it; at most
// a few megabytes of text wait between them. A place that cannot be built
// or a file that cannot be written stops the run: the files before it
// stay, the one being written is thrown out of its document (so that file
// leaves nothing), none after it is asked for. progress is called after
// each place is built, on a thread of the run's own. A std::bad_alloc of
// the building comes out of this call.
RunEnd writePlaceDocuments(const ExportPlan& plan, const DocumentInfo& info, const PlaceFile& file,
                           const std::function<void(const BatchProgress&)>& progress);

}  // namespace quorvale::exporting
