#pragma once
// The prime-times table, one line a date.
#include "core/context.h"
#include "core/day_times.h"

namespace quorvale {

// One date's line of the prime-times table, on the screen and, with hard
// copy, on the printer; the heading first. day: the date's times.
void writeTableLine(Context& ctx, const DayTimes& day);

}  // namespace quorvale
