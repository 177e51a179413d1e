/*
 * Checks the conversion between calendar dates and days counted from 1 January 1970, the limits of
 * the supported span, and the test for dates that exist.
 */
#include "events/civil_dates.h"

#include <gtest/gtest.h>

#include "events/time_scales.h"

namespace quorvale::events {
namespace {

TEST(CivilDates, DaysRoundTripOverTheSupportedSpanAndItsLeapRules) {
    struct Case {
        LocalDate date;
        long days;
    };
    const Case cases[] = {
        {{1970, 1, 1}, 0},       {{1800, 1, 1}, -62091},  {{2201, 1, 1}, 84371},
        {{2000, 2, 29}, 11016},  {{1900, 3, 1}, -25508},  {{2100, 2, 28}, 47540},
        {{1969, 12, 31}, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daysFromCivil(c.date), c.days) << c.date.year << "-" << c.date.month;
        EXPECT_EQ(civilFromDays(c.days), c.date);
    }
    // Steps of 17 days land on changing days of the month.
    for (long d = -62091; d <= 84371; d += 17) EXPECT_EQ(daysFromCivil(civilFromDays(d)), d);
    // The limits are the same day counts in seconds; the end is the midnight that opens 2201, so
    // 2200-12-31 is the last whole day.
    EXPECT_EQ(firstSupportedSecond, -62091 * 86400.0);
    EXPECT_EQ(endOfSupportedSpan, 84371 * 86400.0);
}

TEST(CivilDates, OnlyCalendarDatesPass) {
    EXPECT_TRUE(isCalendarDate({2000, 2, 29}));
    EXPECT_FALSE(isCalendarDate({1900, 2, 29}));
    EXPECT_FALSE(isCalendarDate({2023, 4, 31}));
    EXPECT_FALSE(isCalendarDate({2023, 13, 1}));
    EXPECT_FALSE(isCalendarDate({2023, 0, 1}));
    EXPECT_FALSE(isCalendarDate({2023, 1, 0}));
    EXPECT_EQ(nextDate({1999, 12, 31}), (LocalDate{2000, 1, 1}));
}

}  // namespace
}  // namespace quorvale::events
