#pragma once
// Days as people use them: the engine's UT events grouped by the local
// calendar date of the place's zone.
#include <vector>

#include "events/events.h"
#include "events/time_zone.h"

namespace quorvale::events {

enum class AllDay { no, up, down };  // the body never crosses the event altitude that day

struct LocalDay {
    LocalDate date;
    UtSeconds start = 0;  // [start, end): 23, 24 or 25 hours, or what the zone makes of it
    UtSeconds end = 0;
    // A date the zone's clock never showed (Samoa's 30 December 2011): start
    // and end are the same instant, and the day holds nothing.
    bool skipped = false;
    std::vector<Event> events;  // in time order; none, one or two of a kind
    std::vector<PhaseEvent> phases;
    // The phase at local noon. Its name is the day's, as almanacs give it:
    // "New Moon", "First Quarter", "Full Moon" or "Last Quarter" on the local
    // day that holds that instant, else the crescent or gibbous moon between.
    MoonPhase moonAtNoon;
    AllDay sun = AllDay::no;
    AllDay moon = AllDay::no;
};

struct LocalDaySearch {
    std::vector<LocalDay> days;  // first .. last inclusive
    EngineError error = EngineError::none;
};

// Given:  place  as for findEvents (events.h); zone  the clock the days are
//                counted on; first, last  local dates of that clock, first
//                <= last, whose days lie inside the engine's span (1800-01-02
//                to 2200-12-30 serves every zone).
// Returns: one LocalDay for each date from first to last: its UT span on the
//          clock ([start, end), a date the clock skipped having start ==
//          end and nothing in it), its events and principal phases, the
//          moon at local noon and whether the sun or the moon stays up or
//          down all day; or no days and the error (invalidDate for dates
//          not in the calendar or out of order, outsideSupportedSpan).
LocalDaySearch findLocalDays(const Place& place, const TimeZone& zone, const LocalDate& first,
                             const LocalDate& last);
// The same days from a shared sky (sky.h: makeSky) that covers their span;
// one that does not (or null) is passed over for a sky of the days' own.
LocalDaySearch findLocalDays(const Place& place, const TimeZone& zone, const LocalDate& first,
                             const LocalDate& last, const Sky* sky);

}  // namespace quorvale::events
