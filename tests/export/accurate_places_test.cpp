// The export's records made with the real engine.
#include "export/accurate_places.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "events/events.h"
#include "export/formats.h"
#include "export/periods.h"
#include "export/python_reader.h"
#include "export/rating.h"
#include "export/test_zones.h"
#include "support/temp_dir.h"

namespace quorvale::exporting {
namespace {

using events::EventKind;

// Both dates are included: 1 May to 31 May gives 31 days. The other fields keep their defaults.
Request requestFor(events::LocalDate from, events::LocalDate to) {
    Request request;
    request.from = from;
    request.to = to;
    return request;
}

const RequestPlace chicago{"Chicago, IL, US", 41.85003, -87.65005, "America/Chicago"};

TEST(AccuratePlaces, AMonthAtChicagoFromTheEngine) {
    // A fixed offset is enough here, as Chicago keeps daylight time through the whole of May.
    std::shared_ptr<const events::TimeZone> zone =
        events::fixedTimeZone("America/Chicago", -5 * 3600, "CDT");
    const PlaceBuild build = buildAccuratePlace(
        requestFor(events::dateOf(2027, 5, 1), events::dateOf(2027, 5, 31)), chicago, zone);
    ASSERT_TRUE(build.record) << build.whyNot;
    const PlaceRecord& place = *build.record;
    EXPECT_EQ(place.zoneName, "America/Chicago");
    ASSERT_EQ(place.days.size(), 31u);

    std::set<RatingLabel> labels;
    for (std::size_t i = 0; i < place.days.size(); ++i) {
        const DayRecord& day = place.days[i];
        EXPECT_EQ(day.day.date, (events::dateOf(2027, 5, int(i) + 1)));
        // One sample for each five minutes: 24 hours of 12 samples make 288.
        EXPECT_EQ(day.curve.size(), 288u);
        std::size_t moonEvents = 0;
        for (const events::Event& event : day.day.events) {
            if (event.kind == EventKind::moonOverhead || event.kind == EventKind::moonUnderfoot ||
                event.kind == EventKind::moonrise || event.kind == EventKind::moonset) {
                ++moonEvents;
            }
        }
        // Each moon event of the day gives one period, while the sun's events give none of their
        // own.
        EXPECT_EQ(day.periods.size(), moonEvents);
        const double strength = moonPhaseStrength(day.day.moonAtNoon.phaseAngleDeg);
        for (const Period& period : day.periods) {
            // A day holds its start but not its end, so a peak right at midnight belongs to the
            // day that begins there and is not listed twice.
            EXPECT_GE(period.peak, day.day.start);
            EXPECT_LT(period.peak, day.day.end);
            if (period.kind != PeriodKind::major) continue;
            // The curve at the sample nearest the peak stands near the full
            // height the phase allows.
            const auto sample = std::size_t(std::lround((period.peak - day.day.start) / 300));
            // Rounding to the nearest sample can land past the end: a peak 86,300 seconds into the
            // day gives 287.67, so sample 288, while the last index is 287. Such a peak is left
            // unchecked.
            if (sample < day.curve.size()) {
                EXPECT_GT(day.curve[sample], 0.95 * strength);
            }
        }
        labels.insert(day.rating.label);
    }
    // A month of moon phases spreads the ratings.
    EXPECT_TRUE(labels.contains(RatingLabel::excellent));
    EXPECT_GE(labels.size(), 3u);
}

TEST(AccuratePlaces, TheCalendarHoldsTheEnginesTimes) {
    // This zone must carry the March change of clock: under a fixed offset the fifth day would
    // have 288 samples, not the 276 of 23 hours by 12.
    std::shared_ptr<const events::TimeZone> zone = testing::chicagoMarch2027();
    const PlaceBuild build = buildAccuratePlace(
        requestFor(events::dateOf(2027, 3, 10), events::dateOf(2027, 3, 17)), chicago, zone);
    ASSERT_TRUE(build.record) << build.whyNot;
    EXPECT_EQ(build.record->days[4].curve.size(), 276u);  // 14 March, 23 hours

    DocumentInfo info;
    info.stamp = 1'797'724'800;
    std::ostringstream out;
    writeDocument(out, formatEntry(Format::ics).writer, info, {*build.record});
    testing::TempDir dir;
    dir.write("chicago.ics", out.str());
    // The file is read back by a Python script, so the writer is checked by something other than
    // the export's own code.
    const nlohmann::json read = testing::readWithPython("read_ics.py", dir.file("chicago.ics"));
    ASSERT_TRUE(read.is_object());

    // Every moon event the engine finds in those days, on its own.
    const events::EventSearch search =
        events::findEvents({chicago.latitudeDeg, chicago.longitudeDeg, 0},
                           build.record->days.front().day.start, build.record->days.back().day.end);
    // The search runs from the first day's start to the last day's end as the record holds them,
    // so both sides cover the same seconds, the short day included.
    ASSERT_EQ(search.error, events::EngineError::none);
    std::vector<events::Event> moon;
    for (const events::Event& event : search.events) {
        if (event.kind != EventKind::sunrise && event.kind != EventKind::sunset &&
            event.kind != EventKind::solarNoon) {
            moon.push_back(event);
        }
    }
    const auto& calendar = read["events"];
    // The loop below pairs the two lists by index, so their lengths must agree first, and the
    // calendar's entries must stand in the order of the engine's events.
    ASSERT_EQ(calendar.size(), moon.size());
    for (std::size_t i = 0; i < moon.size(); ++i) {
        const double start = calendar[i]["start"];
        const double end = calendar[i]["end"];
        const bool major =
            moon[i].kind == EventKind::moonOverhead || moon[i].kind == EventKind::moonUnderfoot;
        // An overhead or underfoot moon gets two hours and a rise or set one: for an event at
        // 12:00, 11:00 to 13:00 or 11:30 to 12:30.
        EXPECT_EQ(end - start, major ? 7200 : 3600);
        // The event's time is rounded to the minute and the entry is centred on it. Half the
        // length is a whole number of minutes, so the middle gives the rounded time back exactly.
        EXPECT_EQ((start + end) / 2, roundToMinute(moon[i].at)) << i;
    }
}

TEST(AccuratePlaces, PolarDaysAndBadInput) {
    std::shared_ptr<const events::TimeZone> zone =
        events::fixedTimeZone("Europe/Oslo", 2 * 3600, "CEST");
    const RequestPlace tromso{"Tromsø, NO", 69.6489, 18.9551, "Europe/Oslo"};
    const PlaceBuild summer = buildAccuratePlace(
        requestFor(events::dateOf(2027, 6, 20), events::dateOf(2027, 6, 22)), tromso, zone);
    ASSERT_TRUE(summer.record) << summer.whyNot;
    for (const DayRecord& day : summer.record->days) {
        // In June the sun stays up all day at this latitude, so there is no sunrise or sunset for
        // a period to be near.
        EXPECT_EQ(day.day.sun, events::AllDay::up);
        for (const Period& period : day.periods) EXPECT_FALSE(period.nearSun);
    }

    // The engine's first day is served, though the day before it is not.
    const PlaceBuild first =
        buildAccuratePlace(requestFor(events::dateOf(1800, 1, 1), events::dateOf(1800, 1, 2)),
                           chicago, events::fixedTimeZone("LMT", -5 * 3600, "LMT"));
    ASSERT_TRUE(first.record) << first.whyNot;
    EXPECT_EQ(first.record->days.size(), 2u);
    // One day too early refuses the whole request: no record comes back, not even a shorter one
    // with the days that can be served.
    EXPECT_FALSE(
        buildAccuratePlace(requestFor(events::dateOf(1799, 12, 31), events::dateOf(1800, 1, 2)),
                           chicago, zone)
            .record);

    const RequestPlace nowhere{"nowhere", 91, 0, "UTC"};
    const PlaceBuild bad = buildAccuratePlace(
        requestFor(events::dateOf(2027, 6, 20), events::dateOf(2027, 6, 22)), nowhere, zone);
    EXPECT_FALSE(bad.record);
    // The engine's own wording must reach the caller unchanged, so a latitude of 91 is explained
    // as the engine explains it.
    EXPECT_EQ(bad.whyNot, events::describeEngineError(events::EngineError::latitudeOutOfRange));
    const PlaceBuild backwards = buildAccuratePlace(
        requestFor(events::dateOf(2027, 6, 22), events::dateOf(2027, 6, 20)), tromso, zone);
    EXPECT_FALSE(backwards.record);
    // Only that some reason is given is checked here, so the wording may change freely.
    EXPECT_FALSE(backwards.whyNot.empty());
}

// The batch's one sky gives each place the records of a sky of its own, at
// the ends of the engine's span (where the days beside are not served) too,
// on clocks far east and west of UT.
TEST(AccuratePlaces, TheSharedSkyGivesTheSameRecords) {
    struct Case {
        events::LocalDate from, to;
        int offsetHours;
    };
    // The sky is made from dates alone, so it must reach past them for any clock. At +14 hours, 1
    // March begins at 10:00 UT on 28 February; at -11, 15 April ends at 11:00 UT on the 16th. At
    // the ends of the span the offsets turn the days inward: at -5, 1 January 1800 begins at 05:00
    // UT, and at +13, 31 December 2200 ends at 11:00 UT that day.
    const Case cases[] = {{events::dateOf(1800, 1, 1), events::dateOf(1800, 1, 3), -5},
                          {events::dateOf(2027, 3, 1), events::dateOf(2027, 4, 15), 14},
                          {events::dateOf(2027, 3, 1), events::dateOf(2027, 4, 15), -11},
                          {events::dateOf(2200, 12, 29), events::dateOf(2200, 12, 31), 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetHours);
        const std::shared_ptr<const events::TimeZone> zone =
            events::fixedTimeZone("Z", c.offsetHours * 3600, "Z");
        const Request request = requestFor(c.from, c.to);
        const auto sky = skyForDates(c.from, c.to);
        const PlaceBuild own = buildAccuratePlace(request, chicago, zone);
        // The builder gets a plain pointer, so the sky's owner has to outlive this call.
        const PlaceBuild shared = buildAccuratePlace(request, chicago, zone, sky.get());
        ASSERT_TRUE(own.record) << own.whyNot;
        ASSERT_TRUE(shared.record) << shared.whyNot;
        ASSERT_EQ(own.record->days.size(), shared.record->days.size());
        for (size_t i = 0; i < own.record->days.size(); ++i) {
            const DayRecord &a = own.record->days[i], &b = shared.record->days[i];
            // Times and curves are compared exactly, with no tolerance: sharing the sky may not
            // shift a result by even the last bit. Phases and periods are compared by their number
            // alone.
            ASSERT_EQ(a.day.events.size(), b.day.events.size());
            for (size_t k = 0; k < a.day.events.size(); ++k)
                EXPECT_EQ(a.day.events[k].at, b.day.events[k].at);
            EXPECT_EQ(a.day.phases.size(), b.day.phases.size());
            EXPECT_EQ(a.curve, b.curve);
            EXPECT_EQ(a.periods.size(), b.periods.size());
        }
    }
}

}  // namespace
}  // namespace quorvale::exporting
