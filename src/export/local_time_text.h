#pragma once
// Dates and times as the writers show them: on the place's clock, to the
// minute, and the calendar's UTC stamps.
#include <string>
#include <string_view>

#include "events/time_zone.h"
#include "export/export_types.h"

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

// The time of day people read: "05:07" and "17:31" on the 24-hour clock,
// "5:07 AM" and "5:31 PM" on the 12-hour one (midnight 12:00 AM, noon 12:00 PM).
std::string clockText(const LocalClock& clock, HourClock hours = HourClock::h24);
std::string hourMinuteText(int hour, int minute, HourClock hours);
// A time as the classic table prints it (" 5:07", "17:31"): as it is on the
// 24-hour clock, "5:07 AM" on the 12-hour one; a text that is no time as it is.
std::string classicTimeText(const std::string& text, HourClock hours);
std::string offsetText(int offsetSeconds);                 // "-05:00", "+05:45"
std::string isoLocalText(const LocalClock& clock);         // "2027-05-01T05:07-05:00"
std::string isoLocalSecondsText(const LocalClock& clock);  // "2027-05-01T05:07:23-05:00"
std::string isoUtcText(const LocalClock& clock);      // the shown instant: "2027-05-01T10:07:23Z"
std::string utcStampText(events::UtSeconds at);       // "20270501T100700Z", rounded to the minute
std::string utcStampExactText(events::UtSeconds at);  // to the second, for DTSTAMP

// The same texts written onto the end of text, for a writer that fills
// one line in place.
void appendDateText(std::string& text, const events::LocalDate& date);
void appendHourMinuteText(std::string& text, int hour, int minute, HourClock hours);
void appendOffsetText(std::string& text, int offsetSeconds);
void appendIsoLocalText(std::string& text, const LocalClock& clock);
void appendIsoLocalSecondsText(std::string& text, const LocalClock& clock);

}  // namespace quorvale::exporting
