#pragma once
// The periods an output keeps: major or minor ones only, those that overlap
// the day's daylight, those of days rated well enough. Applied to the days
// before any writer sees them, so that every format keeps the same periods;
// a day's rating and curve stay those of all its periods.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "events/local_days.h"
#include "export/export_types.h"

namespace quorvale::exporting {

// Whether the filter leaves anything out.
bool filtersPeriods(const PeriodFilter& filter);

// The day's daylight as spans of UT seconds [first, second) inside
// [day.start, day.end): from a sunrise to the next sunset, the day's start
// standing for a sunrise when the day's first sun event is a sunset or the
// sun is up all day, its end for a sunset when the last is a sunrise. A
// polar night has none; a polar day is the whole day.
std::vector<std::pair<events::UtSeconds, events::UtSeconds>> daylightOf(
    const events::LocalDay& day);

// Whether the filter keeps the period of the day.
bool keepsPeriod(const PeriodFilter& filter, const DayRecord& day, const Period& period);

// Removes from each day the periods the filter does not keep.
void filterPeriods(const PeriodFilter& filter, std::vector<DayRecord>& days);

// "all", "major", "minor": the names --periods takes and JSON writes.
std::string_view periodChoiceName(PeriodChoice choice);
std::optional<PeriodChoice> periodChoiceNamed(std::string_view name);
// A rating's label from its text: "GD" (any case) is good; none for another text.
std::optional<RatingLabel> ratingLabelNamed(std::string_view text);

// What the filter keeps, for a note under a table: "major periods only;
// periods that overlap daylight; days rated GD or better". Empty when it
// keeps everything.
std::string filterWords(const PeriodFilter& filter);

}  // namespace quorvale::exporting
