/*
 * Checks how daylight is worked out from a day's sun events, and how periods are dropped by kind,
 * by overlap with daylight and by the day's rating. The days are built by hand from t0 with
 * dayWith and hours, so the expected spans are exact. The last test covers the names a filter is
 * chosen by and the words that describe it.
 */
#include "export/period_filter.h"

#include <gtest/gtest.h>

#include "export/sample_days.h"

namespace quorvale::exporting {
namespace {

using events::AllDay;
using events::EventKind;

constexpr double t0 = 1'804'550'400;  // 2027-03-08 00:00 UT, a day's start here

events::LocalDay dayWith(std::vector<events::Event> sun, AllDay allDay = AllDay::no) {
    events::LocalDay day;
    day.start = t0;
    day.end = t0 + 86400;
    day.events = std::move(sun);
    day.sun = allDay;
    return day;
}

double hours(double h) { return t0 + h * 3600; }

TEST(PeriodFilter, DaylightFromEachSunriseToTheNextSunset) {
    using Spans = std::vector<std::pair<double, double>>;
    struct Case {
        const char* what;
        events::LocalDay day;
        Spans daylight;
    };
    // A sunrise with no sunset after it runs to the day's end, and a sunset with no sunrise before
    // it counts from the day's start, so a sunset at 0:30 and a sunrise at 2:00 give two spans.
    // The moonrise in the first case must not count.
    const Case cases[] = {
        {"an ordinary day",
         dayWith({{EventKind::sunrise, hours(6)},
                  {EventKind::moonrise, hours(9)},
                  {EventKind::sunset, hours(18)}}),
         {{hours(6), hours(18)}}},
        {"polar day", dayWith({}, AllDay::up), {{hours(0), hours(24)}}},
        {"polar night", dayWith({}, AllDay::down), {}},
        {"the midnight sun begins",
         dayWith({{EventKind::sunrise, hours(2)}}),
         {{hours(2), hours(24)}}},
        {"the polar night begins",
         dayWith({{EventKind::sunset, hours(12)}}),
         {{hours(0), hours(12)}}},
        {"a sunset after midnight, then a sunrise",
         dayWith({{EventKind::sunset, hours(0.5)}, {EventKind::sunrise, hours(2)}}),
         {{hours(0), hours(0.5)}, {hours(2), hours(24)}}},
    };
    for (const Case& c : cases) EXPECT_EQ(daylightOf(c.day), c.daylight) << c.what;
    events::LocalDay skipped = dayWith({}, AllDay::up);
    // A skipped day has no length, so even with the sun marked as up it must give no span, not an
    // empty one from t0 to t0.
    skipped.skipped = true;
    skipped.end = skipped.start;
    EXPECT_TRUE(daylightOf(skipped).empty());
}

TEST(PeriodFilter, KeepsWhatEachFilterAsksAndTheRatingStays) {
    DayRecord day;
    day.day = dayWith({{EventKind::sunrise, hours(6)}, {EventKind::sunset, hours(18)}});
    day.rating.label = RatingLabel::good;
    const auto period = [](PeriodKind kind, double from, double to) {
        Period p;
        p.kind = kind;
        p.start = hours(from);
        p.end = hours(to);
        return p;
    };
    // Daylight is 6 to 18 here. The first and last periods only touch it at one end, which is not
    // an overlap; the middle two share half an hour and an hour with it.
    const std::vector<Period> periods = {
        period(PeriodKind::major, 4, 6),      // ends as the sun rises: no daylight in it
        period(PeriodKind::minor, 5.5, 6.5),  // across sunrise
        period(PeriodKind::major, 17, 19),    // across sunset
        period(PeriodKind::minor, 18, 19),    // starts as the sun sets
    };
    day.periods = periods;
    struct Case {
        const char* what;
        PeriodFilter filter;
        std::vector<std::size_t> kept;
    };
    const Case cases[] = {
        {"all", {}, {0, 1, 2, 3}},
        {"major", {PeriodChoice::major, false, {}}, {0, 2}},
        {"minor", {PeriodChoice::minor, false, {}}, {1, 3}},
        {"sun up", {PeriodChoice::all, true, {}}, {1, 2}},
        {"major, sun up", {PeriodChoice::major, true, {}}, {2}},
        {"GD or better on a GD day", {PeriodChoice::all, false, RatingLabel::good}, {0, 1, 2, 3}},
        {"VG or better on a GD day", {PeriodChoice::all, false, RatingLabel::veryGood}, {}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, since filterPeriods changes the records it is given.
        std::vector<DayRecord> days = {day};
        filterPeriods(c.filter, days);
        std::vector<Period> expected;
        for (std::size_t i : c.kept) expected.push_back(periods[i]);
        ASSERT_EQ(days[0].periods.size(), expected.size()) << c.what;
        // The four starts differ, so the start alone tells which period was kept.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(days[0].periods[i].start, expected[i].start) << c.what;
        EXPECT_EQ(days[0].rating.label, RatingLabel::good) << c.what;
    }
}

TEST(PeriodFilter, NamesAsTypedAndAsSaid) {
    // A period choice must be typed in lower case, while a rating label is found in either case; a
    // part of a label is not enough.
    EXPECT_EQ(periodChoiceNamed("minor"), PeriodChoice::minor);
    EXPECT_EQ(periodChoiceNamed("Major"), std::nullopt);
    EXPECT_EQ(ratingLabelNamed("gd"), RatingLabel::good);
    EXPECT_EQ(ratingLabelNamed("EX"), RatingLabel::excellent);
    EXPECT_EQ(ratingLabelNamed("G"), std::nullopt);
    EXPECT_EQ(filterWords({}), "");
    EXPECT_EQ(filterWords({PeriodChoice::minor, true, RatingLabel::excellent}),
              "minor periods only; periods that overlap daylight; days rated EX");
}

}  // namespace
}  // namespace quorvale::exporting
