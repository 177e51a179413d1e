/*
 * Tests findLocalDays, which splits a span of local dates into days bounded by the zone's
 * midnights and gives each day its events, moon phases, the moon at noon and flags for a sun or
 * moon that stays up or down. Most tests take a zone by name, search a few dates and check the
 * days returned; expectGroupedByDate compares their events with one findEvents call over the same
 * span. The dates are chosen for clock changes, far eastern zones, polar latitudes and the ends of
 * the supported span. A last group covers a sky shared between searches and the input that is
 * refused.
 */
#include "events/local_days.h"

#include <gtest/gtest.h>

#include <cmath>

#include "events/civil_dates.h"
#include "events/sky.h"
#include "zones/system_zones.h"

namespace quorvale::events {
namespace {

constexpr double hour = 3600.0;

std::unique_ptr<TimeZone> zone(const char* name) {
    // ASSERT_NE needs a function returning void, so a failure here is only recorded and the null
    // pointer still goes back to the caller.
    auto z = zones::systemTimeZone(name);
    EXPECT_NE(z, nullptr) << name;
    return z;
}

// Every event of the span lies in exactly one day, the one whose local
// date it has, and nothing else is there.
void expectGroupedByDate(const Place& place, const LocalDaySearch& s) {
    // A failed ASSERT leaves this helper alone; the calling test carries on after it.
    ASSERT_EQ(s.error, EngineError::none);
    // front() and back() below need at least one day.
    ASSERT_FALSE(s.days.empty());
    // One search from the first midnight to the last gives the reference list. The index k walks
    // through it once while the loop goes day by day, so the days' lists laid end to end must
    // equal it in order, kind and instant.
    const EventSearch all = findEvents(place, s.days.front().start, s.days.back().end);
    size_t k = 0;
    for (size_t i = 0; i < s.days.size(); ++i) {
        const LocalDay& d = s.days[i];
        if (i > 0) {
            // Each day begins exactly where the one before ends. A gap could lose an event and an
            // overlap could count it twice.
            EXPECT_EQ(d.start, s.days[i - 1].end);
        }
        for (const Event& e : d.events) {
            ASSERT_LT(k, all.events.size());
            EXPECT_EQ(e.kind, all.events[k].kind);
            EXPECT_EQ(e.at, all.events[k].at);
            EXPECT_GE(e.at, d.start);
            // Days are half open: an event at the very instant of midnight belongs to the day that
            // begins there.
            EXPECT_LT(e.at, d.end);
            ++k;
        }
        for (const PhaseEvent& p : d.phases) {
            EXPECT_GE(p.at, d.start);
            EXPECT_LT(p.at, d.end);
        }
    }
    // The loop shows that each event in the days is in the reference list; this shows that the
    // list has none left over. Days with 7, 7 and 6 events must leave k at 20.
    EXPECT_EQ(k, all.events.size());
}

TEST(LocalDays, DaylightSavingChangesMakeShortAndLongDays) {
    struct Case {
        const char* zone;
        Place place;
        LocalDate date;
        double hours;
    };
    const Case cases[] = {
        {"America/Chicago", {41.88, -87.63, 0}, events::dateOf(2024, 3, 10), 23},
        {"America/Chicago", {41.88, -87.63, 0}, events::dateOf(2024, 11, 3), 25},
        {"Europe/London", {51.51, -0.13, 0}, events::dateOf(2024, 3, 31), 23},
        {"Europe/London", {51.51, -0.13, 0}, events::dateOf(2024, 10, 27), 25},
        // Half an hour each way.
        {"Australia/Lord_Howe", {-31.55, 159.08, 0}, events::dateOf(2024, 4, 7), 24.5},
        {"Australia/Lord_Howe", {-31.55, 159.08, 0}, events::dateOf(2024, 10, 6), 23.5},
    };
    for (const Case& c : cases) {
        const auto z = zone(c.zone);
        ASSERT_NE(z, nullptr);
        // The day of the change is searched with a neighbour on each side, so it is days[1], and
        // days[0] shows that the day before keeps its 24 hours.
        const LocalDate before = events::civilFromDays(events::daysFromCivil(c.date) - 1);
        const LocalDate after = events::nextDate(c.date);
        const LocalDaySearch s = findLocalDays(c.place, *z, before, after);
        ASSERT_EQ(s.days.size(), 3u) << c.zone;
        EXPECT_EQ(s.days[1].date, c.date);
        // When Chicago's clocks go forward, the day runs from 06:00 UT, midnight CST, to 05:00 UT
        // on the next date, midnight CDT: 23 hours.
        EXPECT_DOUBLE_EQ((s.days[1].end - s.days[1].start) / hour, c.hours) << c.zone;
        EXPECT_DOUBLE_EQ((s.days[0].end - s.days[0].start) / hour, 24) << c.zone;
        expectGroupedByDate(c.place, s);
        // The sun rises, culminates and sets once on each of these days.
        int sunEvents = 0;
        for (const Event& e : s.days[1].events)
            sunEvents += e.kind == EventKind::sunrise || e.kind == EventKind::sunset ||
                         e.kind == EventKind::solarNoon;
        EXPECT_EQ(sunEvents, 3) << c.zone;
    }
}

TEST(LocalDays, AnEventInTheRepeatedHourBelongsToTheDayOfTheChange) {
    // Chicago's clocks read 01:00 to 02:00 twice on the first Sunday of
    // November: 06:00 to 08:00 UT. Over a few years some event falls there.
    const auto z = zone("America/Chicago");
    ASSERT_NE(z, nullptr);
    const Place place{41.88, -87.63, 0};
    int found = 0;
    // The first Sunday of November in each of eight years. A single year's two-hour window could
    // easily hold no event.
    for (const LocalDate date :
         {events::dateOf(2019, 11, 3), events::dateOf(2020, 11, 1), events::dateOf(2021, 11, 7),
          events::dateOf(2022, 11, 6), events::dateOf(2023, 11, 5), events::dateOf(2024, 11, 3),
          events::dateOf(2025, 11, 2), events::dateOf(2026, 11, 1)}) {
        const LocalDaySearch s = findLocalDays(place, *z, date, date);
        ASSERT_EQ(s.days.size(), 1u);
        // Chicago's day starts at 00:00 CDT, which is 05:00 UT. Adding 6 - 5 = 1 hour gives 06:00
        // UT, and the two hours from there hold 01:00 to 02:00 first in CDT and then again in CST.
        const double repeatFrom = s.days[0].start + 6 * hour - 5 * hour;  // 01:00 CDT
        for (const Event& e : s.days[0].events)
            found += e.at >= repeatFrom && e.at < repeatFrom + 2 * hour;
    }
    // With no event in any of the windows the test would have shown nothing, so at least one is
    // required.
    EXPECT_GT(found, 0);
}

TEST(LocalDays, EastOfTheDateLineTheDayStartsTheEveningBeforeInUt) {
    const auto z = zone("Pacific/Kiritimati");
    ASSERT_NE(z, nullptr);
    const Place place{1.87, -157.43, 0};
    const LocalDaySearch s =
        findLocalDays(place, *z, events::dateOf(2024, 6, 1), events::dateOf(2024, 6, 3));
    expectGroupedByDate(place, s);
    // 2024-06-01 00:00 at UTC+14 is 2024-05-31 10:00 UT.
    EXPECT_EQ(s.days[0].start, 1717149600.0);
    for (const LocalDay& d : s.days) {
        int noons = 0;
        for (const Event& e : d.events) {
            if (e.kind != EventKind::solarNoon) continue;
            ++noons;
            // The meridian at 157.4 W lies 10.5 hours behind UT, the clock
            // 14 ahead: the sun culminates near 12:30 on the local clock.
            const double clock = std::fmod(e.at - d.start, 86400.0) / hour;
            // Noon on this meridian falls near 12:00 + 10.5 h = 22:30 UT; 14 hours more make
            // 36:30, which is 12:30 on the next date. The 0.3 h, or 18 minutes, leaves room for
            // the equation of time, which reaches about 16.
            EXPECT_NEAR(clock, 12.5, 0.3);
        }
        EXPECT_EQ(noons, 1);
    }
}

TEST(LocalDays, PolarDayAndNightSaySo) {
    const auto z = zone("Europe/Oslo");
    ASSERT_NE(z, nullptr);
    struct Case {
        Place place;
        LocalDate date;
        AllDay sun;
    };
    // Both places lie north of the Arctic Circle, so the sun can go a whole day without a rise or
    // set. The March row is the contrast: near the equinox it rises and sets there too, and the
    // flag must be no.
    const Case cases[] = {
        {{69.65, 18.96, 0}, events::dateOf(2025, 12, 15), AllDay::down},
        {{69.65, 18.96, 0}, events::dateOf(2025, 6, 21), AllDay::up},
        {{78.2, 15.65, 0}, events::dateOf(2025, 2, 1), AllDay::down},
        {{78.2, 15.65, 0}, events::dateOf(2025, 8, 1), AllDay::up},
        {{69.65, 18.96, 0}, events::dateOf(2025, 3, 20), AllDay::no},
    };
    for (const Case& c : cases) {
        const LocalDaySearch s = findLocalDays(c.place, *z, c.date, c.date);
        ASSERT_EQ(s.days.size(), 1u);
        const LocalDay& d = s.days[0];
        EXPECT_EQ(d.sun, c.sun) << c.place.latitudeDeg << " " << events::monthOf(c.date);
        int riseOrSet = 0;
        for (const Event& e : d.events)
            riseOrSet += e.kind == EventKind::sunrise || e.kind == EventKind::sunset;
        // Ties the flag to the list in both directions: up or down exactly when the day has no
        // sunrise and no sunset.
        EXPECT_EQ(riseOrSet == 0, c.sun != AllDay::no);
        // Solar noon still comes, in polar night too.
        int noons = 0;
        for (const Event& e : d.events) noons += e.kind == EventKind::solarNoon;
        EXPECT_EQ(noons, 1);
    }
}

TEST(LocalDays, TheMoonMaySkipADayOrComeTwice) {
    // At Longyearbyen the moon stays up or down for days, and summer brings
    // days with two moonrises or two moonsets; each all-up or all-down day
    // agrees with the moon's altitude through the day.
    const auto z = zone("Arctic/Longyearbyen");
    ASSERT_NE(z, nullptr);
    const Place place{78.2, 15.65, 0};
    const LocalDaySearch s =
        findLocalDays(place, *z, events::dateOf(2025, 1, 1), events::dateOf(2025, 12, 31));
    expectGroupedByDate(place, s);
    int up = 0, down = 0, twice = 0, noRise = 0;
    for (const LocalDay& d : s.days) {
        int rises = 0, sets = 0;
        for (const Event& e : d.events) {
            rises += e.kind == EventKind::moonrise;
            sets += e.kind == EventKind::moonset;
        }
        // Counts days with two moonrises or two moonsets, while the next line counts days without
        // a moonrise, whatever the reason.
        twice += rises == 2 || sets == 2;
        noRise += rises == 0;
        if (d.moon == AllDay::no) continue;
        EXPECT_EQ(rises + sets, 0);
        // The sign turns the altitude around for a day spent below, so one comparison with 0
        // serves both cases.
        const double sign = d.moon == AllDay::up ? 1 : -1;
        // Start, middle and nearly the end of the day; 0.999 of 24 hours is some 86 s before
        // midnight, still inside the day.
        for (double f : {0.0, 0.5, 0.999})
            EXPECT_GT(sign * moonAboveEventAltitudeDeg(place, d.start + f * (d.end - d.start)), 0);
        (d.moon == AllDay::up ? up : down)++;
    }
    EXPECT_GT(up, 0);
    EXPECT_GT(down, 0);
    EXPECT_GT(twice, 0);
    // The check above shows that an all-up or all-down day has no moonrise, so those days are
    // already in noRise. A strictly greater count needs at least one more day, with a moonset but
    // no moonrise.
    EXPECT_GT(noRise, up + down);

    // At mid-latitudes a month has a day without moonrise, and none with two.
    const Place mid{44.5, -88.0, 0};
    const auto chicago = zone("America/Chicago");
    const LocalDaySearch m =
        findLocalDays(mid, *chicago, events::dateOf(2024, 5, 1), events::dateOf(2024, 5, 31));
    int noMoonrise = 0;
    for (const LocalDay& d : m.days) {
        int rises = 0;
        for (const Event& e : d.events) rises += e.kind == EventKind::moonrise;
        // The moon rises some 50 minutes later from one day to the next, so two rises do not fit
        // into one day here, and about once a month a rise slips past midnight and leaves a date
        // without one.
        EXPECT_LE(rises, 1);
        noMoonrise += rises == 0;
        // The day without a moonrise still has a moonset, so it is not flagged as up or down.
        EXPECT_EQ(d.moon, AllDay::no);
    }
    EXPECT_EQ(noMoonrise, 1);
}

TEST(LocalDays, PhasesAndTheMoonAtNoon) {
    // The offset is in seconds and negative west of Greenwich.
    const auto z = fixedTimeZone("EST", -5 * 3600, "EST");
    EXPECT_EQ(z->name(), "EST");
    EXPECT_EQ(z->offsetAt(0).abbreviation, "EST");
    const Place place{40.0, -75.0, 0};
    const LocalDaySearch s =
        findLocalDays(place, *z, events::dateOf(2024, 1, 1), events::dateOf(2024, 2, 29));
    expectGroupedByDate(place, s);
    int phases = 0;
    for (const LocalDay& d : s.days) {
        phases += static_cast<int>(d.phases.size());
        // Twelve hours after the start is noon on the clock because this zone never changes its
        // offset. On a 23-hour day the same sum would give 13:00.
        const MoonPhase direct = moonPhaseAt(d.start + 12 * hour);
        EXPECT_NEAR(d.moonAtNoon.illuminatedFraction, direct.illuminatedFraction, 1e-5);
        EXPECT_NEAR(d.moonAtNoon.ageDays, direct.ageDays, 1e-4);
    }
    // From the last quarter of 4 January to the full moon of 24 February.
    EXPECT_EQ(phases, 8);
}

// A principal phase names only the local day that holds its instant; the
// days between are crescents and gibbous moons in their order.
TEST(LocalDays, APrincipalPhaseNamesOnlyItsOwnDay) {
    const auto z = zone("America/Chicago");
    const Place place{41.85, -87.65, 0};
    const LocalDaySearch s =
        findLocalDays(place, *z, events::dateOf(2027, 1, 1), events::dateOf(2027, 12, 31));
    ASSERT_EQ(s.error, EngineError::none);
    // Both arrays are indexed by the phase's kind as an integer and so depend on the enum's order:
    // new, first quarter, full, last quarter. between[i] names the days that follow principal[i];
    // after a full moon, index 2, comes Waning Gibbous.
    const char* principal[] = {"New Moon", "First Quarter", "Full Moon", "Last Quarter"};
    const char* between[] = {"Waxing Crescent", "Waxing Gibbous", "Waning Gibbous",
                             "Waning Crescent"};
    // While this is -1 no phase has been seen yet, so the year's first days, whose preceding phase
    // lies before the search, are left unchecked.
    int last = -1;  // the last principal phase seen
    int principalDays = 0;
    for (const LocalDay& d : s.days) {
        const std::string name = d.moonAtNoon.name;
        if (!d.phases.empty()) {
            // Principal phases lie about a week apart, so a day holds at most one and front() is
            // enough.
            last = int(d.phases.front().kind);
            EXPECT_EQ(name, principal[last])
                << events::monthOf(d.date) << "-" << events::dayOf(d.date);
            ++principalDays;
        } else if (last >= 0) {
            EXPECT_EQ(name, between[last])
                << events::monthOf(d.date) << "-" << events::dayOf(d.date);
        }
    }
    // A year has 365 / 29.53 = 12.4 lunations of four phases each, some 49.4 in all.
    EXPECT_GE(principalDays, 49);  // 12 or 13 of each a year
    EXPECT_LE(principalDays, 51);
}

// One sky made for a year serves every place whose days lie in it, on any
// clock, to the sky's last day: the same days as a sky of their own, but for
// the phases' instants, which their search may reach from another start by
// a hundredth of a second (the days' phases are the sky's own). A sky that
// misses the days is passed over.
TEST(LocalDays, ASharedSkyGivesTheDaysOfTheirOwn) {
    // 2026-12-30 to 2028-01-02 UT: the year 2027 on every clock.
    const UtSeconds from = 1798761600.0 - 2 * 86400, to = 1830297600.0 + 86400;
    // The margins around 2027 are for the clocks: in Tokyo 1 January begins at 15:00 UT on 31
    // December, and in Chicago 31 December ends at 06:00 UT on 1 January.
    const std::shared_ptr<const Sky> sky = makeSky(from, to);
    // Looks for exactly the same instant and kind, so a phase that was searched anew and came out
    // slightly different does not count as the sky's own.
    const auto fromSky = [&](const PhaseEvent& p) {
        for (const PhaseEvent& q : sky->phases)
            if (q.at == p.at && q.kind == p.kind) return true;
        return false;
    };
    struct Case {
        Place place;
        const char* zone;
        LocalDate first, last;
        bool inside;
    };
    const Case cases[] = {
        {{41.85, -87.65, 0},
         "America/Chicago",
         events::dateOf(2027, 1, 1),
         events::dateOf(2027, 12, 31),
         true},
        {{69.65, 18.96, 0},
         "Europe/Oslo",
         events::dateOf(2027, 5, 1),
         events::dateOf(2027, 8, 1),
         true},
        {{-13.83, -171.76, 0},
         "Pacific/Apia",
         events::dateOf(2027, 12, 1),
         events::dateOf(2027, 12, 31),
         true},
        {{35.68, 139.69, 0},
         "Asia/Tokyo",
         events::dateOf(2027, 1, 1),
         events::dateOf(2027, 1, 3),
         true},
        {{0, 0, 0}, "UTC", events::dateOf(2030, 1, 1), events::dateOf(2030, 2, 1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        const auto z = zone(c.zone);
        const LocalDaySearch own = findLocalDays(c.place, *z, c.first, c.last);
        // The sky is lent as a raw pointer while the shared_ptr in this test keeps it alive
        // through each call.
        const LocalDaySearch shared = findLocalDays(c.place, *z, c.first, c.last, sky.get());
        ASSERT_EQ(shared.error, EngineError::none);
        ASSERT_EQ(shared.days.size(), own.days.size());
        for (size_t i = 0; i < own.days.size(); ++i) {
            const LocalDay &a = own.days[i], &b = shared.days[i];
            ASSERT_EQ(a.events.size(), b.events.size());
            for (size_t k = 0; k < a.events.size(); ++k) {
                EXPECT_EQ(a.events[k].kind, b.events[k].kind);
                EXPECT_EQ(a.events[k].at, b.events[k].at);
            }
            ASSERT_EQ(a.phases.size(), b.phases.size());
            for (size_t k = 0; k < a.phases.size(); ++k) {
                EXPECT_EQ(a.phases[k].kind, b.phases[k].kind);
                EXPECT_NEAR(a.phases[k].at, b.phases[k].at, 0.02);
                // Shows which source was used. Where the sky covers the days, each phase must be
                // one of its own; the 2030 dates lie beyond its end, so none can be.
                EXPECT_EQ(fromSky(b.phases[k]), c.inside);
            }
            EXPECT_EQ(a.moonAtNoon.illuminatedFraction, b.moonAtNoon.illuminatedFraction);
            // The age is counted from a new moon, whose instant may differ slightly between the
            // two searches. Even 0.02 s is only 2.3e-7 day, well inside this limit.
            EXPECT_NEAR(a.moonAtNoon.ageDays, b.moonAtNoon.ageDays, 1e-6);
            // The names are C strings, so their text is compared and not their addresses.
            EXPECT_STREQ(a.moonAtNoon.name, b.moonAtNoon.name);
            EXPECT_EQ(a.sun, b.sun);
            EXPECT_EQ(a.moon, b.moon);
        }
    }
}

TEST(LocalDays, RefusesWhatIsNoDayOrNoPlace) {
    const auto z = fixedTimeZone("UTC", 0, "UTC");
    struct Case {
        Place place;
        LocalDate first, last;
        EngineError error;
    };
    // Two good dates in the wrong order count as invalidDate. A span that is only partly
    // supported, such as 1799-12-31 to 1800-01-02, is refused whole and not cut down to its good
    // days. The year -32767 makes a real date, so its error is the span and not the date.
    const Case cases[] = {
        {{0, 0, 0},
         events::dateOf(2023, 2, 29),
         events::dateOf(2023, 3, 1),
         EngineError::invalidDate},
        {{0, 0, 0},
         events::dateOf(2023, 3, 2),
         events::dateOf(2023, 3, 1),
         EngineError::invalidDate},
        {{0, 0, 0},
         events::dateOf(2023, 1, 1),
         events::dateOf(2023, 13, 1),
         EngineError::invalidDate},
        {{100, 0, 0},
         events::dateOf(2023, 1, 1),
         events::dateOf(2023, 1, 1),
         EngineError::latitudeOutOfRange},
        {{0, 0, 0},
         events::dateOf(1799, 12, 31),
         events::dateOf(1800, 1, 2),
         EngineError::outsideSupportedSpan},
        {{0, 0, 0},
         events::dateOf(2200, 12, 31),
         events::dateOf(2201, 1, 1),
         EngineError::outsideSupportedSpan},
        {{0, 0, 0},
         events::dateOf(-32767, 1, 1),
         events::dateOf(2000, 1, 1),
         EngineError::outsideSupportedSpan},
    };
    for (const Case& c : cases) {
        const LocalDaySearch s = findLocalDays(c.place, *z, c.first, c.last);
        EXPECT_EQ(s.error, c.error);
        EXPECT_TRUE(s.days.empty());
    }
    // In UTC the first midnight of 1800 is the very start of the supported span, and below, the
    // last day of 2200 ends exactly where the span does. Both spans must give all three of their
    // days.
    const LocalDaySearch edge =
        findLocalDays({0, 0, 0}, *z, events::dateOf(1800, 1, 1), events::dateOf(1800, 1, 3));
    EXPECT_EQ(edge.error, EngineError::none);
    EXPECT_EQ(edge.days.size(), 3u);
    EXPECT_EQ(
        findLocalDays({0, 0, 0}, *z, events::dateOf(2200, 12, 29), events::dateOf(2200, 12, 31))
            .days.size(),
        3u);
}

}  // namespace
}  // namespace quorvale::events
