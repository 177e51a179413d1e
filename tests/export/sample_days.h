/*
 * Turns lists of clock times into local days and a place record, so that the expected text of a
 * test can be written by hand. Clock times become instants on a zone through utOf, makeDay sets
 * them inside a day's bounds, and five such days pass through dayRecordsFrom into the records of
 * one place. The zone handed in decides the offsets, so the change of clocks shows in the
 * instants.
 */
#pragma once
// Hand-made local days for the writers' tests: Chicago around the spring
// change of 2027 (CST to CDT on 14 March), events at plausible clock times.
#include <string>
#include <vector>

#include "events/local_days.h"
#include "export/day_records.h"
#include "export/export_types.h"
#include "export/test_zones.h"

namespace quorvale::testing {

// A time on the clock alone; makeDay adds the date and the zone.
struct EventAt {
    events::EventKind kind;
    int hour;
    int minute;
};

// The instant of a clock time on the zone's date.
inline events::UtSeconds utOf(const events::TimeZone& zone, const events::LocalDate& date, int hour,
                              int minute) {
    const double local = SwitchingZone::localMidnightAsUt(date) + hour * 3600.0 + minute * 60.0;
    // The offset at the start of the day gives a first guess, and the offset at that guess gives
    // the answer. 07:01 on 14 March is guessed with CST as 13:01 UT; that is past the change at
    // 08:00 UT, so the second lookup finds CDT and the result is 12:01 UT.
    const double guess = local - zone.offsetAt(zone.startOfDay(date)).offsetSeconds;
    return local - zone.offsetAt(guess).offsetSeconds;
}

inline events::LocalDay makeDay(const events::TimeZone& zone, const events::LocalDate& date,
                                const std::vector<EventAt>& eventsAt, double phaseAngleDeg = 90,
                                double illuminated = 0.5, const char* phaseName = "First Quarter",
                                double ageDays = 7.4) {
    events::LocalDay day;
    day.date = date;
    day.start = zone.startOfDay(date);
    // The next day's start, not 24 hours on: 14 March runs from 06:00 UT to 05:00 UT, 23 hours.
    day.end = zone.startOfDay(events::nextDate(date));
    for (const EventAt& at : eventsAt) {
        // Events keep the order of the list given, so callers list them in time order.
        day.events.push_back({at.kind, utOf(zone, date, at.hour, at.minute)});
    }
    day.moonAtNoon = {illuminated, phaseAngleDeg, ageDays, phaseName};
    return day;
}

// 12 to 16 March 2027; the records are the 13th to the 15th.
inline std::vector<events::LocalDay> chicagoMarchDays(const events::TimeZone& zone) {
    using K = events::EventKind;
    // The 15th has no moonset: after 23:35 on the 14th the next one falls at 00:25 on the 16th.
    const std::vector<std::vector<EventAt>> times = {
        {{K::moonOverhead, 2, 10},
         {K::sunrise, 6, 5},
         {K::moonrise, 8, 20},
         {K::moonUnderfoot, 14, 35},
         {K::sunset, 17, 55},
         {K::moonset, 20, 50}},
        {{K::moonOverhead, 3, 0},
         {K::sunrise, 6, 3},
         {K::moonrise, 9, 10},
         {K::moonUnderfoot, 15, 25},
         {K::sunset, 17, 56},
         {K::moonset, 21, 40}},
        {{K::moonOverhead, 4, 50},
         {K::sunrise, 7, 1},
         {K::moonrise, 11, 0},
         {K::moonUnderfoot, 17, 15},
         {K::sunset, 18, 57},
         {K::moonset, 23, 35}},
        {{K::moonOverhead, 5, 40},
         {K::sunrise, 6, 59},
         {K::moonrise, 11, 50},
         {K::moonUnderfoot, 18, 5},
         {K::sunset, 18, 58}},
        {{K::moonset, 0, 25},
         {K::moonOverhead, 6, 30},
         {K::sunrise, 6, 58},
         {K::moonrise, 12, 40},
         {K::moonUnderfoot, 18, 55},
         {K::sunset, 18, 59}},
    };
    std::vector<events::LocalDay> days;
    for (int i = 0; i < 5; ++i) {
        days.push_back(makeDay(zone, events::dateOf(2027, 3, 12 + i), times[std::size_t(i)],
                               60 + 10.0 * i, 0.75 - 0.05 * i, "Waxing Gibbous", 10.0 + i));
    }
    return days;
}

inline exporting::PlaceRecord chicagoMarchPlace(std::string name = "Chicago, IL, US") {
    exporting::PlaceRecord place;
    place.name = std::move(name);
    place.latitudeDeg = 41.85003;
    place.longitudeDeg = -87.65005;
    // Set before the next two lines, which read the zone's name and offsets through it.
    place.zone = chicagoMarch2027();
    place.zoneName = place.zone->name();
    place.days = exporting::dayRecordsFrom(chicagoMarchDays(*place.zone), 120, 60);
    return place;
}

}  // namespace quorvale::testing
