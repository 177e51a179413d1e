#pragma once
// The clock the export shows a place's times on: the zone's own, its offset
// rounded to the whole minute, as ISO 8601 and RFC 3339 can write it. Local
// mean time (New York's -4:56:02) reads -4:56, and its days start at 00:00
// of that clock, so that every printed time and its date agree.
#include <memory>

#include "events/time_zone.h"

namespace quorvale::exporting {

// The offset in seconds rounded to the nearest minute: -17762 gives -17760.
int offsetToMinute(int offsetSeconds);

// zone with every offset rounded to the minute and each day starting at
// that clock's midnight (where the offsets are whole minutes, zone's own).
std::shared_ptr<const events::TimeZone> minuteZone(std::shared_ptr<const events::TimeZone> zone);

}  // namespace quorvale::exporting
