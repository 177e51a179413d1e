#include "export/periods.h"

#include <gtest/gtest.h>

namespace quorvale::exporting {
namespace {

using events::EventKind;
constexpr double t0 = 1'800'000'000;  // a whole minute
constexpr double farEnd = t0 + 1e6;   // the end of the events' day, far off

TEST(Periods, MajorOnTransitsMinorOnRiseAndSetCentredToTheMinute) {
    const std::vector<events::Event> found = {
        {EventKind::sunrise, t0},
        {EventKind::moonOverhead, t0 + 3600 + 29.4},
        {EventKind::moonrise, t0 + 7200 + 30.6},
        {EventKind::solarNoon, t0 + 20000},
        {EventKind::moonUnderfoot, t0 + 40000},
        {EventKind::moonset, t0 + 50000},
    };
    const std::vector<Period> periods = findPeriods(found, {}, 120, 60, farEnd);
    ASSERT_EQ(periods.size(), 4u);
    EXPECT_EQ(periods[0].kind, PeriodKind::major);
    EXPECT_EQ(periods[0].event, EventKind::moonOverhead);
    EXPECT_EQ(periods[0].peak, t0 + 3600);  // 29.4 s rounds down
    EXPECT_EQ(periods[0].start, t0);
    EXPECT_EQ(periods[0].end, t0 + 7200);
    EXPECT_EQ(periods[1].kind, PeriodKind::minor);
    EXPECT_EQ(periods[1].peak, t0 + 7260);  // 30.6 s rounds up
    EXPECT_EQ(periods[1].end - periods[1].start, 3600);
    EXPECT_EQ(periods[2].event, EventKind::moonUnderfoot);
    EXPECT_EQ(periods[3].event, EventKind::moonset);

    // Other widths, an odd one keeping whole minutes.
    const std::vector<Period> wide = findPeriods(found, {}, 181, 45, farEnd);
    EXPECT_EQ(wide[0].start, t0 + 3600 - 90 * 60);
    EXPECT_EQ(wide[0].end, t0 + 3600 + 91 * 60);
    EXPECT_EQ(wide[1].end - wide[1].start, 45 * 60);
}

TEST(Periods, APeakInTheDaysLastHalfMinuteStaysInTheDay) {
    // The day ends at t0: 23:59:31 peaks at 23:59, 23:59:29 too; an event of
    // the next day's first seconds is not this day's.
    const std::vector<events::Event> late = {{EventKind::moonOverhead, t0 - 29},
                                             {EventKind::moonrise, t0 - 31}};
    const std::vector<Period> periods = findPeriods(late, {}, 120, 60, t0);
    EXPECT_EQ(periods.at(0).peak, t0 - 60);
    EXPECT_EQ(periods.at(0).end, t0 + 3600 - 60);  // the end on the next date
    EXPECT_EQ(periods.at(1).peak, t0 - 60);
    EXPECT_EQ(roundToMinuteBefore(t0 + 10, t0), t0);
    EXPECT_EQ(roundToMinuteBefore(t0 - 29, t0 + 60), t0);
}

TEST(Periods, MarkedWhenWithinAnHourOfSunriseOrSunset) {
    // A major from t0 to t0 + 2 h.
    const std::vector<events::Event> overhead = {{EventKind::moonOverhead, t0 + 3600}};
    struct Case {
        double sunAt;
        bool near;
    };
    for (const Case& c : {Case{t0 + 3600, true}, Case{t0 - 3600, true}, Case{t0 - 3660, false},
                          Case{t0 + 3 * 3600, true}, Case{t0 + 3 * 3600 + 60, false}}) {
        EXPECT_EQ(
            findPeriods(overhead, {{EventKind::sunset, c.sunAt}}, 120, 60, farEnd).at(0).nearSun,
            c.near)
            << c.sunAt - t0;
    }
    EXPECT_FALSE(findPeriods(overhead, {}, 120, 60, farEnd).at(0).nearSun);
    // Near both, in either order: the one nearest the peak names the mark.
    for (const std::vector<events::Event>& sun :
         {std::vector<events::Event>{{EventKind::sunrise, t0 - 3000},
                                     {EventKind::sunset, t0 + 10800}},
          std::vector<events::Event>{{EventKind::sunset, t0 + 10800},
                                     {EventKind::sunrise, t0 - 3000}}}) {
        const Period period = findPeriods(overhead, sun, 120, 60, farEnd).at(0);
        EXPECT_TRUE(period.nearSun);
        EXPECT_EQ(period.sunEvent, EventKind::sunrise);
        EXPECT_EQ(period.sunAt, t0 - 3000);
    }
}

}  // namespace
}  // namespace quorvale::exporting
