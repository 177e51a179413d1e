#pragma once
// A period as people read it: its window on the place's clock, with the
// day its start or end falls on where that is not the day read, and the
// sunrise or sunset it comes at.
#include <string>
#include <string_view>

#include "events/local_days.h"
#include "export/export_types.h"

namespace quorvale::exporting {

// The window from start to end on the zone's clock, the two times joined by
// between: "08:37–10:37". A time on the date after day's is followed by
// " (next day)", one on the date before by " (day before)"; an end at the
// stroke of midnight is the day's own end and unmarked. day: the date the
// window is read under (a table's row); none for the start's own date (a
// calendar's event, shown where it starts).
// The times on the hours' clock.
std::string windowText(const events::TimeZone& zone, events::UtSeconds start, events::UtSeconds end,
                       const events::LocalDate* day, HourClock hours = HourClock::h24,
                       std::string_view between = "\u2013");

// "at sunrise 06:52", "at sunset 19:40" for a period near the sun; empty
// for one that is not.
std::string sunMarkText(const events::TimeZone& zone, const Period& period,
                        HourClock hours = HourClock::h24);

// The place's name up to its first comma, for a line where space is short:
// "Key West" for "Key West, FL, US".
std::string shortPlaceName(std::string_view name);

}  // namespace quorvale::exporting
