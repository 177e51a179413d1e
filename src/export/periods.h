#pragma once
// The day's periods: a major one centred on each moon overhead and
// underfoot, a minor one on each moonrise and moonset.
#include <vector>

#include "events/events.h"
#include "export/export_types.h"

namespace quorvale::exporting {

// A period's sun events (sunrises and sunsets) are the ones of its own day
// and of the days beside it, so that a period near midnight sees the sunset
// before it; a period within an hour of one is marked with the one nearest
// its peak. dayEnd is the end of the events' local day: a peak stays before
// it. Widths in minutes.
std::vector<Period> findPeriods(const std::vector<events::Event>& events,
                                const std::vector<events::Event>& sunEvents, int majorMinutes,
                                int minorMinutes, events::UtSeconds dayEnd);

// The instant rounded to the nearest whole minute: what every writer shows.
events::UtSeconds roundToMinute(events::UtSeconds at);
// The same, but a minute before limit at the latest when rounding would
// reach it (limit: the start of the next local date, a whole minute), so
// that 23:59:31 stays 23:59 of its own day.
events::UtSeconds roundToMinuteBefore(events::UtSeconds at, events::UtSeconds limit);

}  // namespace quorvale::exporting
