#pragma once
// Dates and times as the writers show them: on the place's clock, to the
// minute, and the calendar's UTC stamps.
#include <string>
#include <string_view>

#include "events/time_zone.h"

namespace quorvale::exporting {

struct LocalClock {
    events::LocalDate date;
    int hour = 0;
    int minute = 0;
    events::ZoneOffset offset;
    int second = 0;
    events::UtSeconds shown = 0;  // the instant the clock reads, UT: a whole minute or second
};

// The instant on the zone's clock, rounded to the nearest stepSeconds (60:
// the minute, 1: the second), but never onto another date than the
// instant's own: 23:59:31 reads 23:59, not 00:00 of the next day.
LocalClock localClockAt(const events::TimeZone& zone, events::UtSeconds at, int stepSeconds = 60);

std::string dateText(const events::LocalDate& date);          // "2027-05-01"
std::string_view weekdayText(const events::LocalDate& date);  // "Sat"

std::string clockText(const LocalClock& clock);            // "05:07"
std::string offsetText(int offsetSeconds);                 // "-05:00", "+05:45"
std::string isoLocalText(const LocalClock& clock);         // "2027-05-01T05:07-05:00"
std::string isoLocalSecondsText(const LocalClock& clock);  // "2027-05-01T05:07:23-05:00"
std::string isoUtcText(const LocalClock& clock);      // the shown instant: "2027-05-01T10:07:23Z"
std::string utcStampText(events::UtSeconds at);       // "20270501T100700Z", rounded to the minute
std::string utcStampExactText(events::UtSeconds at);  // to the second, for DTSTAMP

}  // namespace quorvale::exporting
