#pragma once
// The days of a month an angler looks at first: those rated with the
// highest label that any day of the month has.
#include <span>
#include <vector>

#include "events/time_zone.h"
#include "export/export_types.h"

namespace quorvale::exporting {

// Days in a row, first to last inclusive (the same date for one day).
struct DayRun {
    events::LocalDate first;
    events::LocalDate last;
};

struct BestDays {
    RatingLabel label = RatingLabel::fair;  // the highest label of the days given
    std::vector<DayRun> runs;               // in date order
};

// Given the days of a month (or any days in date order), the days that
// carry the highest label among them. Three or more days in a row make one
// run; two in a row stay two runs of a day each, which reads more plainly
// ("Thu 6, Fri 7" but "Wed 19-Fri 21"). A date the clock skips is never a
// best day and breaks a run, as does a date missing from the days. No days,
// or none but skipped ones: no runs.
BestDays bestDays(std::span<const DayRecord> days);

}  // namespace quorvale::exporting
