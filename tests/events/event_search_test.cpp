/*
 * Runs findEvents over spans from a day to decades and tests the lists it returns. Some checks
 * need only the list: kinds alternate, solar noons come a day apart, and two joined searches equal
 * one long search. Others put an event's instant back into the altitude functions, or into
 * seenMoving with positions from an EphemerisTable, and expect a zero there. Bad places and spans
 * must come back with an error code and an empty list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "events/ephemeris_table.h"
#include "events/events.h"
#include "events/geocentric_positions.h"
#include "events/sky.h"

namespace quorvale::events {
namespace {

constexpr UtSeconds y2020 = 1577836800.0;  // 2020-01-01 00:00 UT
constexpr double day = 86400.0;
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(EventSearch, RefusesBadPlacesAndSpansWithNoEvents) {
    struct Case {
        Place place;
        UtSeconds from, to;
        EngineError error;
    };
    // NaN fails every ordered comparison, so a check that asks only whether a value is too low or
    // too high would let it pass. The NaN rows hold the latitude, elevation, height and span
    // checks to refusing it.
    const Case cases[] = {
        {{90.0001, 0, 0}, y2020, y2020 + day, EngineError::latitudeOutOfRange},
        {{-91, 0, 0}, y2020, y2020 + day, EngineError::latitudeOutOfRange},
        {{nan, 0, 0}, y2020, y2020 + day, EngineError::latitudeOutOfRange},
        {{0, 180.5, 0}, y2020, y2020 + day, EngineError::longitudeOutOfRange},
        {{0, -std::numeric_limits<double>::infinity(), 0},
         y2020,
         y2020 + day,
         EngineError::longitudeOutOfRange},
        {{0, 0, -1001}, y2020, y2020 + day, EngineError::elevationOutOfRange},
        {{0, 0, nan}, y2020, y2020 + day, EngineError::elevationOutOfRange},
        {{0, 0, 0, -1}, y2020, y2020 + day, EngineError::heightAboveHorizonOutOfRange},
        {{0, 0, 0, nan}, y2020, y2020 + day, EngineError::heightAboveHorizonOutOfRange},
        // 1799-12-31 and 2201-01-01 12:00.
        {{0, 0, 0}, -5364748800.0, y2020, EngineError::outsideSupportedSpan},
        {{0, 0, 0}, y2020, 7289697600.0, EngineError::outsideSupportedSpan},
        {{0, 0, 0}, nan, y2020, EngineError::outsideSupportedSpan},
        {{0, 0, 0}, y2020, 1e300, EngineError::outsideSupportedSpan},
    };
    for (const Case& c : cases) {
        const EventSearch s = findEvents(c.place, c.from, c.to);
        EXPECT_EQ(s.error, c.error) << describeEngineError(c.error);
        EXPECT_TRUE(s.events.empty());
    }
    // The span's very ends and the poles are served.
    EXPECT_EQ(findEvents({90, 180, 0}, -5364662400.0, -5364662400.0 + day).error,
              EngineError::none);
    // 7289654400 is 84371 days of 86400 s, midnight at the start of 2201, and it is accepted as
    // the end of a search; the table above has a row half a day later that is refused.
    EXPECT_EQ(findEvents({-90, -180, 0}, 7289654400.0 - day, 7289654400.0).error,
              EngineError::none);
    EXPECT_TRUE(findEvents({0, 0, 0}, y2020, y2020).events.empty());
    // A reversed span simply yields no events here, whereas findLocalDays answers reversed dates
    // with invalidDate.
    EXPECT_TRUE(findEvents({0, 0, 0}, y2020 + day, y2020).events.empty());
    for (EngineError e : {EngineError::latitudeOutOfRange, EngineError::outsideSupportedSpan,
                          EngineError::invalidDate})
        EXPECT_GT(std::string(describeEngineError(e)).size(), 10u);
}

// Over decades, transits alternate upper and lower, and each body's rises
// and sets alternate: no event skipped, none found twice. With a rise or a
// set between two culminations at most once.
TEST(EventSearch, EventsAlternateOverDecadesAtEveryLatitude) {
    for (double lat : {0.0, 44.5, -52.0, 66.0, 78.2, -89.5, 90.0}) {
        // The longitude varies with the latitude, from 10 * -89.5 / 9 = -99.4 degrees to 100 at
        // the pole, so the places differ in both coordinates.
        const Place place{lat, 10.0 * lat / 9, 0};
        const EventSearch s = findEvents(place, y2020 - 20 * 365.25 * day, y2020);
        ASSERT_EQ(s.error, EngineError::none);
        // Solar noon is neither a transit of the moon nor a rise or set, so as a starting value it
        // lets the first event of each sort pass its ASSERT_NE.
        EventKind lastMoonTransit = EventKind::solarNoon;
        EventKind lastMoon = EventKind::solarNoon, lastSun = EventKind::solarNoon;
        UtSeconds lastNoon = -1e300, previous = -1e300;
        // Counts the noons and also marks the first one, which has no earlier noon to be measured
        // from: noons++ > 0 is false while the count is still 0.
        int noons = 0;
        for (const Event& e : s.events) {
            ASSERT_GE(e.at, previous);
            previous = e.at;
            switch (e.kind) {
                case EventKind::moonOverhead:
                case EventKind::moonUnderfoot:
                    ASSERT_NE(e.kind, lastMoonTransit) << lat << " at " << e.at;
                    lastMoonTransit = e.kind;
                    break;
                case EventKind::moonrise:
                case EventKind::moonset:
                    ASSERT_NE(e.kind, lastMoon) << lat << " at " << e.at;
                    lastMoon = e.kind;
                    break;
                case EventKind::sunrise:
                case EventKind::sunset:
                    ASSERT_NE(e.kind, lastSun) << lat << " at " << e.at;
                    lastSun = e.kind;
                    break;
                case EventKind::solarNoon:
                    // A day apart, give or take the equation of time's drift.
                    if (noons++ > 0) {
                        ASSERT_NEAR(e.at - lastNoon, day, 31) << lat;
                    }
                    lastNoon = e.at;
                    break;
            }
        }
        EXPECT_NEAR(noons, 20 * 365.25, 1) << lat;
    }
}

TEST(EventSearch, PiecesGiveTheSameEventsAsTheWhole) {
    const Place place{69.65, 18.96, 0};
    // The cut falls at no round hour. An event near it must go to exactly one piece, so equal
    // counts and matching kinds show that none was lost or doubled there.
    const UtSeconds from = y2020 + 0.3 * day, cut = from + 40.77 * day, to = cut + 50 * day;
    const EventSearch whole = findEvents(place, from, to);
    std::vector<Event> pieces = findEvents(place, from, cut).events;
    for (const Event& e : findEvents(place, cut, to).events) pieces.push_back(e);
    ASSERT_EQ(whole.events.size(), pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(whole.events[i].kind, pieces[i].kind);
        // The searches start at different instants and may close in on a root by different steps,
        // so times are compared to a millisecond, not bit for bit.
        EXPECT_NEAR(whole.events[i].at, pieces[i].at, 1e-3);
    }
}

TEST(EventSearch, AltitudeFunctionsAreZeroAtTheEventsAndRefuseBadInput) {
    const Place place{44.5, -88.0, 200};
    const EventSearch s = findEvents(place, y2020, y2020 + 3 * day);
    int checked = 0;
    for (const Event& e : s.events) {
        // Both functions measure from the altitude at which a rise or set is counted, not from the
        // horizon itself. That is why they give 0 at a rise, and why the noon check below adds
        // 0.83 to the sun's 23 degrees.
        if (e.kind == EventKind::sunrise || e.kind == EventKind::sunset) {
            // The sky turns 15 degrees an hour, or 1/240 degree a second, so 1e-4 degree stands
            // for about 0.024 s where a body climbs steepest and for more where it climbs at a
            // slant.
            EXPECT_NEAR(sunAboveEventAltitudeDeg(place, e.at), 0, 1e-4);
            ++checked;
        } else if (e.kind == EventKind::moonrise || e.kind == EventKind::moonset) {
            EXPECT_NEAR(moonAboveEventAltitudeDeg(place, e.at), 0, 1e-4);
            ++checked;
        } else if (e.kind == EventKind::solarNoon) {
            // At noon in January at 44.5 N the sun stands some 23 degrees up.
            EXPECT_NEAR(sunAboveEventAltitudeDeg(place, e.at), 23.0 + 0.83, 1.0);
        }
    }
    // Three days hold about six rises and sets of the sun and nearly as many of the moon. The
    // floor keeps the test from passing on a list that is almost empty.
    EXPECT_GE(checked, 10);
    // These functions return a plain number with no error code, so a bad place or instant shows as
    // NaN.
    EXPECT_TRUE(std::isnan(sunAboveEventAltitudeDeg({95, 0, 0}, y2020)));
    EXPECT_TRUE(std::isnan(moonAboveEventAltitudeDeg(place, nan)));
}

// Every event is its equation's root on the positions the search reads, to
// a millisecond (a step accepted too early shows here first), found in some
// two evaluations of the sky an event where the body rises steeply, and in
// not many more where it grazes the horizon. The same events come from a
// shared sky, bit for bit.
TEST(EventSearch, EachEventIsItsRootInAboutTwoEvaluations) {
    struct Case {
        double latitude;
        double evaluationsAnEvent;
    };
    // The limits are averages over three years: at 1.7, a list of 1000 events may cost 1700
    // evaluations.
    for (const Case c : {Case{0, 1.7}, Case{44.5, 1.7}, Case{-52, 1.7}, Case{65, 1.9},
                         Case{70, 1.9}, Case{78.2, 5}}) {
        SCOPED_TRACE(c.latitude);
        const Place place{c.latitude, -88.0, 0};
        const UtSeconds from = y2020, to = y2020 + 3 * 365.25 * day;
        const EventSearch s = findEvents(place, from, to);
        ASSERT_FALSE(s.events.empty());
        EXPECT_LE(static_cast<double>(s.evaluations) / static_cast<double>(s.events.size()),
                  c.evaluationsAnEvent);

        const Observer observer = makeObserver(place);
        EphemerisTable table;
        double worst = 0;
        for (const Event& e : s.events) {
            const bool sun = e.kind == EventKind::sunrise || e.kind == EventKind::sunset ||
                             e.kind == EventKind::solarNoon;
            const Body body = sun ? Body::sun : Body::moon;
            // Gives the hour angle and the height above the event altitude together with their
            // rates, so value divided by rate tells how many seconds the event lies from its root.
            // The hour angle is 0 at an upper transit and pi at a lower one, hence the shift by pi
            // and the wrap for moonUnderfoot.
            const SeenMoving seen = seenMoving(
                body, observer, sun ? table.sunMotion(e.at) : table.moonMotion(e.at), e.at);
            double off = 0;  // seconds from the root, by the rate
            if (e.kind == EventKind::moonOverhead || e.kind == EventKind::solarNoon)
                off = seen.hourAngleRad / seen.hourAngleRate;
            else if (e.kind == EventKind::moonUnderfoot)
                off = wrapAngle(seen.hourAngleRad - M_PI) / seen.hourAngleRate;
            else
                off = seen.aboveEventAltitude / seen.aboveRate;
            worst = std::fmax(worst, std::fabs(off));
            // Events come in time order, so positions more than a day behind are not needed again
            // and the table stays small over the three years.
            table.forgetBefore(e.at - day);
        }
        EXPECT_LT(worst, 1e-3);

        const auto sky = makeSky(from, to);
        const EventSearch shared = findEvents(place, from, to, sky.get());
        ASSERT_EQ(shared.events.size(), s.events.size());
        for (size_t i = 0; i < s.events.size(); ++i) EXPECT_EQ(shared.events[i].at, s.events[i].at);
    }
}

}  // namespace
}  // namespace quorvale::events
