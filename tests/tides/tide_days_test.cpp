// The tides of a place's days: the station chosen, the days' highs and lows
// against the predictor's own, the curve against the heights.
#include "tidedays/tide_days.h"

#include <gtest/gtest.h>

#include <cmath>

#include "events/civil_dates.h"
#include "tidedays/shipped_stations.h"
#include "zones/system_zones.h"

namespace quorvale::tidedays {
namespace {

// The set is loaded on the first call and kept in a function-local static, so the tests share one
// copy and references into it stay valid for the whole run. A load that fails is not tried again:
// later calls get the same empty set.
const StationSet& allStations() {
    static const StationSet set = [] {
        std::string whyNot;
        std::optional<StationSet> loaded =
            loadStations(QUORVALE_TCD_FILE, QUORVALE_TIDE_STATIONS, whyNot);
        // EXPECT and not ASSERT, because ASSERT returns without a value and would not compile in a
        // lambda that returns a set.
        EXPECT_TRUE(loaded) << whyNot;
        return loaded ? std::move(*loaded) : StationSet{};
    }();
    return set;
}

// An id the set lacks makes value() throw, which fails the calling test rather than indexing with
// a meaningless number.
const tides::TideStation& station(const std::string& id) {
    return allStations().stations[stationNamed(allStations(), id).value()];
}

// The first date is included and count is the number of dates, so a count of 0 gives an empty
// list. Stepping with nextDate keeps month ends right.
std::vector<events::LocalDate> daysFrom(events::LocalDate first, int count) {
    std::vector<events::LocalDate> dates;
    for (int i = 0; i < count; ++i, first = events::nextDate(first)) dates.push_back(first);
    return dates;
}

// The ask holds only the address of the zone, so the caller's zone must outlive it. The station id
// and the curve step stay at their defaults; tests that need them set them afterwards.
TideDaysAsk askAt(double latitude, double longitude, const events::TimeZone& zone,
                  std::vector<events::LocalDate> dates) {
    TideDaysAsk ask;
    ask.latitudeDeg = latitude;
    ask.longitudeDeg = longitude;
    ask.zone = &zone;
    ask.dates = std::move(dates);
    return ask;
}

TEST(TideDays, ThePlaceTakesTheNearerStationAndNoneBeyondReachUnlessNamed) {
    const auto zone = events::fixedTimeZone("UTC", 0, "UTC");
    const tides::TideStation& keyWest = station("noaa/8724580");
    const tides::TideStation& bocaChica = station("noaa/8724493");
    // Points on the line between the two stations, each nearer one of them
    // than any other station.
    struct Case {
        double along;  // 0 at Key West, 1 at Boca Chica
        const char* id;
    };
    for (const Case c : {Case{0.3, "noaa/8724580"}, Case{0.7, "noaa/8724493"}}) {
        // Straight interpolation in degrees: 0.3 leaves Key West at three tenths of the gap and
        // Boca Chica at seven, and 0.7 turns that round, so the choice must flip between the two
        // cases.
        const double lat =
            keyWest.latitudeDeg + c.along * (bocaChica.latitudeDeg - keyWest.latitudeDeg);
        const double lon =
            keyWest.longitudeDeg + c.along * (bocaChica.longitudeDeg - keyWest.longitudeDeg);
        const TideDays got =
            tideDays(allStations(), askAt(lat, lon, *zone, {events::dateOf(2027, 5, 1)}));
        // ASSERT, since the next line reads through got.station.
        ASSERT_EQ(got.noStation, NoStation::none) << c.along;
        EXPECT_EQ(allStations().stations[got.station->station].id, c.id) << c.along;
        EXPECT_EQ(got.days.size(), 1u);
    }

    // Bemidji, Minnesota: far inland. The nearest is named, with how far and
    // which way.
    TideDaysAsk inland = askAt(47.4736, -94.8803, *zone, {events::dateOf(2027, 5, 1)});
    const TideDays refused = tideDays(allStations(), inland);
    ASSERT_EQ(refused.noStation, NoStation::beyondReach);
    EXPECT_TRUE(refused.days.empty());
    const StationNear nearest = nearestStations(allStations(), 47.4736, -94.8803, 1).front();
    // A refusal still carries the nearest station, which is what lets whyNoStation name it without
    // a second search.
    EXPECT_EQ(refused.station->station, nearest.station);
    const std::string line = whyNoStation(allStations(), refused, "Bemidji, MN, US", "");
    const tides::TideStation& named = allStations().stations[nearest.station];
    // Finding the text at position 0 means the line must begin with it; whatever follows is left
    // open.
    EXPECT_EQ(
        line.find("no tide station within 50 km of Bemidji, MN, US; the nearest is " + named.name +
                  " (" + named.id + "), " + std::to_string(std::lround(nearest.distanceKm)) +
                  " km " + std::string(compassPoint(nearest.bearingDeg))),
        0u)
        << line;

    // Named, a station serves however far; an id no station has is said.
    inland.stationId = "noaa/8724580";
    // Only the station id has changed in the ask. The place is still Bemidji, so the distance is
    // measured from there and stays large.
    const TideDays named_ = tideDays(allStations(), inland);
    ASSERT_EQ(named_.noStation, NoStation::none);
    EXPECT_GT(named_.station->distanceKm, 2000);
    // The same date in the same UTC zone gives both asks the same span, so the far place must get
    // as many extremes as the station's own position.
    EXPECT_EQ(named_.days.front().extremes.size(),
              tideDays(allStations(), askAt(keyWest.latitudeDeg, keyWest.longitudeDeg, *zone,
                                            {events::dateOf(2027, 5, 1)}))
                  .days.front()
                  .extremes.size());
    inland.stationId = "noaa/0000000";
    EXPECT_EQ(tideDays(allStations(), inland).noStation, NoStation::unknownId);
}

TEST(TideDays, DistanceAndBearingFromThePlace) {
    // One station, seen from points around it.
    std::vector<tides::TideStation> one(1);
    one[0].latitudeDeg = 10;
    one[0].longitudeDeg = 179.9;
    const StationSet set = stationSetOf(std::move(one));
    struct Case {
        double lat, lon, km, bearing;
        const char* point;
    };
    for (const Case c : {
             Case{9, 179.9, 111.2, 0, "N"},         // a degree south of it
             Case{11, 179.9, 111.2, 180, "S"},      // a degree north
             Case{10, -179.9, 21.9, 270, "W"},      // across the antimeridian, to the west
             Case{10, 179.7, 21.9, 90, "E"},        //
             Case{9.9, 179.8, 15.6, 45, "NE"},      //
             Case{10.1, 179.91, 11.2, 185.5, "S"},  // just off south
         }) {
        // The bearing runs from the place to the station, so a place south of it looks north. Two
        // tenths of a degree of longitude at latitude 10 are 0.2 × 111.2 × cos 10° = 21.9 km, also
        // from -179.9, where plain subtraction would give 359.8 degrees.
        const StationNear got = stationFrom(set, c.lat, c.lon, 0);
        EXPECT_NEAR(got.distanceKm, c.km, 0.1) << c.lat << " " << c.lon;
        // A plain difference without wrap-around: 359.9 would fail against an expected 0.
        EXPECT_NEAR(got.bearingDeg, c.bearing, 1) << c.lat << " " << c.lon;
        EXPECT_EQ(compassPoint(got.bearingDeg), c.point) << c.lat << " " << c.lon;
    }
    // With eight points, north starts at 337.5 degrees: 359 has to wrap round to N, while 337 is
    // still just inside NW.
    EXPECT_EQ(compassPoint(359), "N");
    EXPECT_EQ(compassPoint(337), "NW");
}

TEST(TideDays, EachDayHoldsThePredictorsExtremesOfItsOwnSpan) {
    const auto zone = zones::systemTimeZone("America/New_York");
    ASSERT_TRUE(zone);
    const tides::TideStation& keyWest = station("noaa/8724580");
    // A week over the spring change (2027-03-14 has 23 hours), then the same
    // days asked out of order and apart.
    TideDaysAsk ask = askAt(keyWest.latitudeDeg, keyWest.longitudeDeg, *zone,
                            daysFrom(events::dateOf(2027, 3, 11), 7));
    ask.curveStepSeconds = 600;
    const TideDays week = tideDays(allStations(), ask);
    ASSERT_TRUE(week.error.empty()) << week.error;
    ASSERT_EQ(week.days.size(), 7u);
    // One prediction over the whole week is the yardstick. The days together must hold exactly its
    // extremes, none lost or given twice at a midnight.
    const tides::TideExtremes whole =
        tides::predictExtremes(keyWest, week.days.front().start, week.days.back().end);
    std::vector<tides::TideExtreme> dealt;
    for (const TideDay& day : week.days) {
        EXPECT_GE(day.extremes.size(), 3u);
        EXPECT_LE(day.extremes.size(), 5u);
        for (const tides::TideExtreme& e : day.extremes) {
            // The start belongs to the day and the end does not, so an extreme exactly at midnight
            // goes to the day that begins there.
            EXPECT_GE(double(e.at), day.start);
            EXPECT_LT(double(e.at), day.end);
            dealt.push_back(e);
        }
        // The curve runs from the day's start to its end, ten minutes a step.
        const double hours = (day.end - day.start) / 3600;
        // Both ends are sampled, hence the extra one: 24 hours give 145 heights, the 23-hour day
        // 139.
        EXPECT_EQ(day.curve.size(), std::size_t(hours * 6) + 1) << events::dayOf(day.date);
        for (std::size_t i = 0; i < day.curve.size(); i += 17)
            EXPECT_NEAR(day.curve[i], *tides::tideHeight(keyWest, day.start + double(i) * 600),
                        1e-4);
        // Each high stands above the curve beside it, each low below.
        for (const tides::TideExtreme& e : day.extremes) {
            // Truncation finds the sample at or before the extreme, and i + 1 the one after it. An
            // extreme 5000 seconds into the day lies between samples 8 (4800) and 9 (5400).
            const auto i = static_cast<std::size_t>((double(e.at) - day.start) / 600);
            for (std::size_t j : {i, i + 1}) {
                if (j >= day.curve.size()) continue;
                if (e.high) {
                    EXPECT_LE(day.curve[j], e.heightM + 1e-4);
                } else {
                    EXPECT_GE(day.curve[j], e.heightM - 1e-4);
                }
            }
        }
    }
    // Index 3 is March 14, counted from March 11.
    EXPECT_EQ(week.days[3].end - week.days[3].start, 23 * 3600.0);
    ASSERT_EQ(dealt.size(), whole.extremes.size());
    for (std::size_t i = 0; i < dealt.size(); ++i) {
        EXPECT_EQ(dealt[i].at, whole.extremes[i].at);
        EXPECT_EQ(dealt[i].high, whole.extremes[i].high);
    }

    TideDaysAsk apart = ask;
    apart.dates = {events::dateOf(2027, 3, 17), events::dateOf(2027, 3, 11),
                   events::dateOf(2027, 3, 14)};
    // A step of 0 asks for no curve, which the loop below checks.
    apart.curveStepSeconds = 0;
    const TideDays some = tideDays(allStations(), apart);
    ASSERT_EQ(some.days.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        const TideDay& day = some.days[k];
        // The days come back in the order asked, not sorted by date.
        EXPECT_EQ(day.date, apart.dates[k]);
        EXPECT_TRUE(day.curve.empty());
        // The week starts on the 11th, so the day of the month less 11 is its index: 17 gives 6
        // and 14 gives 3. This works only while the week stays within one month.
        const TideDay& same = week.days[std::size_t(events::dayOf(day.date) - 11)];
        ASSERT_EQ(day.extremes.size(), same.extremes.size()) << events::dayOf(day.date);
        for (std::size_t i = 0; i < day.extremes.size(); ++i)
            EXPECT_EQ(day.extremes[i].at, same.extremes[i].at);
    }
}

TEST(TideDays, BadAsksAreRefusedWithoutDays) {
    const auto zone = events::fixedTimeZone("UTC", 0, "UTC");
    TideDaysAsk ask = askAt(24.55, -81.8, *zone, {events::dateOf(2027, 2, 30)});
    EXPECT_FALSE(tideDays(allStations(), ask).error.empty());
    // The date is made valid first, so that the step of 5 seconds is the one thing left to refuse.
    ask.dates = {events::dateOf(2027, 2, 1)};
    ask.curveStepSeconds = 5;
    EXPECT_FALSE(tideDays(allStations(), ask).error.empty());
    // The bad step is still in the ask, so a set without stations must be reported whatever else
    // is wrong.
    EXPECT_EQ(tideDays(StationSet{}, ask).noStation, NoStation::noStations);
    ask.latitudeDeg = NAN;
    // Nothing is nearest to a latitude that is not a number, so even the full set answers as an
    // empty one does.
    EXPECT_EQ(tideDays(allStations(), ask).noStation, NoStation::noStations);
}

}  // namespace
}  // namespace quorvale::tidedays
