#include "export/day_records.h"

#include <gtest/gtest.h>

#include "export/rating.h"
#include "export/sample_days.h"
#include "export/test_zones.h"

namespace quorvale::exporting {
namespace {

using events::EventKind;
using testing::EventAt;
using testing::makeDay;

TEST(DayRecords, NeighboursLendTheirPeriodsAndSunButAreNotReturned) {
    const auto utc = testing::fixedZone("UTC", 0, "UTC");
    const std::vector<events::LocalDay> days = {
        makeDay(*utc, events::dateOf(2027, 6, 1), {{EventKind::moonOverhead, 23, 40}}),
        makeDay(*utc, events::dateOf(2027, 6, 2), {{EventKind::moonset, 23, 20}}),
        makeDay(*utc, events::dateOf(2027, 6, 3),
                {{EventKind::sunrise, 0, 10}, {EventKind::moonOverhead, 0, 30}}),
    };
    const std::vector<DayRecord> records = dayRecordsFrom(days, 120, 60);
    ASSERT_EQ(records.size(), 1u);
    const DayRecord& day = records[0];
    EXPECT_EQ(day.day.date, (events::dateOf(2027, 6, 2)));
    ASSERT_EQ(day.curve.size(), 288u);
    // The overhead of the evening before reaches to 00:40, the one after
    // midnight back to 23:30; the day's own period is only its moonset.
    EXPECT_GT(day.curve.front(), 0.0f);
    EXPECT_EQ(day.curve[9], 0.0f);  // 00:45
    EXPECT_GT(day.curve.back(), day.curve[287 - 6]);
    ASSERT_EQ(day.periods.size(), 1u);
    EXPECT_EQ(day.periods[0].event, EventKind::moonset);
    EXPECT_TRUE(day.periods[0].nearSun);  // the next day's sunrise at 00:10
    EXPECT_LE(day.rating.peak, 1.0);

    EXPECT_TRUE(dayRecordsFrom({days[0], days[1]}, 120, 60).empty());
}

// As Samoa's clock went from 29 December 2011 to the 31st: the days either
// side of the skipped date lend to each other.
TEST(DayRecords, ASkippedDateIsPassedOverByItsNeighbours) {
    const auto utc = testing::fixedZone("UTC", 0, "UTC");
    std::vector<events::LocalDay> days = {
        makeDay(*utc, events::dateOf(2027, 6, 1), {{EventKind::moonOverhead, 23, 40}}),
        makeDay(*utc, events::dateOf(2027, 6, 2), {}),
        makeDay(*utc, events::dateOf(2027, 6, 3), {{EventKind::moonrise, 12, 0}}),
        makeDay(*utc, events::dateOf(2027, 6, 4), {}),
    };
    days[1].end = days[1].start;
    days[1].skipped = true;
    days[2].start = days[1].start;  // the 3rd starts where the 1st ended
    const std::vector<DayRecord> records = dayRecordsFrom(days, 120, 60);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].curve.empty() && records[0].periods.empty());
    // The overhead at 23:40 on the 1st reaches 00:40 of the 3rd.
    EXPECT_GT(records[1].curve.front(), 0.0f);
    EXPECT_EQ(records[1].periods.size(), 1u);
}

TEST(DayRecords, DaysFollowTheClockAcrossTheSpringChange) {
    const auto zone = testing::chicagoMarch2027();
    const std::vector<DayRecord> records =
        dayRecordsFrom(testing::chicagoMarchDays(*zone), 120, 60);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].curve.size(), 288u);
    EXPECT_EQ(records[1].curve.size(), 276u);  // the 23-hour day
    EXPECT_EQ(records[2].curve.size(), 288u);
    for (const DayRecord& record : records) {
        EXPECT_EQ(record.periods.size(), events::dayOf(record.day.date) == 15 ? 3u : 4u);
        EXPECT_EQ(record.rating.label, labelFor(record.rating.score));
    }
    // The overhead of the 14th at 04:50 CDT ends 71 minutes before the
    // sunrise at 07:01; the one of the 15th at 05:40 ends 19 minutes before it.
    EXPECT_FALSE(records[1].periods[0].nearSun);
    EXPECT_TRUE(records[2].periods[0].nearSun);
}

}  // namespace
}  // namespace quorvale::exporting
