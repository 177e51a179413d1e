#pragma once
// A planned export run: each place's days built (the accurate engine on the
// place's zone, or the classic calculation), written by the format's writer
// in the order of the request, the places computed on the CPUs the process
// may use (or the plan's jobs).
#include <functional>
#include <ostream>
#include <string>

#include "export/accurate_places.h"
#include "export/export_plan.h"
#include "export/place_batch.h"
#include "export/writers.h"

namespace quorvale::exporting {

// The days of the plan's place at index, by the plan's method.
PlaceBuild buildPlace(const ExportPlan& plan, std::size_t index);

// What a run builds its places' days from, made once before its workers
// start and only read by them: the plan, its request without the places (a
// place's part copies this, never the whole list of places, which a batch of
// thousands would copy once a place and a year), and one sky for the run's
// dates (none for the classic method or an empty span).
struct RunDays {
    const ExportPlan& plan;
    Request bare;
    std::shared_ptr<const events::Sky> sky;
};
RunDays runDaysOf(const ExportPlan& plan);

// The days from .. to (within the plan's) of the plan's place at index, as
// every output of a run has them: by the plan's method, on the run's sky,
// their periods filtered, the tides beside them where a station serves the
// place.
PlaceBuild buildPlaceDays(const RunDays& run, std::size_t index, const events::LocalDate& from,
                          const events::LocalDate& to);

struct RunEnd {
    bool done = false;
    std::string whyNot;  // when not done: "Chicago, IL, US: dates must lie ...", one line
    bool begun = false;  // when not done: whether out holds the start of a document
};

// The whole document to out: the writer's begin, every place (built by the
// plan's workers, written as soon as the places before it are), the end. progress is
// called on the calling thread after each place; a place that cannot be
// built stops the run after the places before it, without the document's end.
// Nothing is written before the first place is built, so that a run whose
// first place fails leaves out empty.
// Of a part of a document (info.part), only the beginning and the end it has.
RunEnd writeExport(std::ostream& out, const ExportPlan& plan, const DocumentInfo& info,
                   const std::function<void(const BatchProgress&)>& progress);

}  // namespace quorvale::exporting
