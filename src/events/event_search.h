#pragma once
// The search for one body's events over a span, on the interpolated table.
#include <vector>

#include "events/ephemeris_table.h"
#include "events/events.h"
#include "events/sky.h"

namespace quorvale::events {

// Appends the body's transits and its rises and sets in [from, to) to out,
// unsorted. The table may be shared by both bodies' searches.
void searchBody(Body body, const Observer& observer, EphemerisTable& table, UtSeconds from,
                UtSeconds to, std::vector<Event>& out);

}  // namespace quorvale::events
