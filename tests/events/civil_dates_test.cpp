/*
 * Checks the conversion between calendar dates and day counts from 1970-01-01 in both directions,
 * and the date steps, differences and weekday indices built on the same calendar.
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
    // 1900-01-01 is day -25567, and 31 + 28 days later 1900-03-01 is -25508: that February had no
    // 29th, while 2000 had one.
    const Case cases[] = {
        {dateOf(1970, 1, 1), 0},      {dateOf(1800, 1, 1), -62091}, {dateOf(2201, 1, 1), 84371},
        {dateOf(2000, 2, 29), 11016}, {dateOf(1900, 3, 1), -25508}, {dateOf(2100, 2, 28), 47540},
        {dateOf(1969, 12, 31), -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(daysFromCivil(c.date), c.days) << yearOf(c.date) << "-" << monthOf(c.date);
        EXPECT_EQ(civilFromDays(c.days), c.date);
    }
    // Steps of 17 days keep shifting the weekday and the day of the month that are tried.
    for (long d = -62091; d <= 84371; d += 17) EXPECT_EQ(daysFromCivil(civilFromDays(d)), d);
    EXPECT_EQ(firstSupportedSecond, -62091 * 86400.0);
    EXPECT_EQ(endOfSupportedSpan, 84371 * 86400.0);
}

TEST(CivilDates, OnlyCalendarDatesAreOkAndStepsCrossMonthsAndYears) {
    EXPECT_TRUE(dateOf(2000, 2, 29).ok());
    EXPECT_FALSE(dateOf(1900, 2, 29).ok());
    EXPECT_FALSE(dateOf(2023, 4, 31).ok());
    EXPECT_FALSE(dateOf(2023, 13, 1).ok());
    EXPECT_FALSE(dateOf(2023, 0, 1).ok());
    EXPECT_FALSE(dateOf(2023, 1, 0).ok());
    EXPECT_EQ(nextDate(dateOf(1999, 12, 31)), dateOf(2000, 1, 1));
    EXPECT_EQ(addDays(dateOf(2024, 3, 1), -1), dateOf(2024, 2, 29));
    EXPECT_EQ(daysBetween(dateOf(2027, 1, 1), dateOf(2028, 1, 1)), 365);
    // Indices count from Monday as 0.
    EXPECT_EQ(weekdayIndex(dateOf(2027, 1, 1)), 4);  // a Friday
    EXPECT_EQ(weekdayIndex(dateOf(2027, 1, 3)), 6);  // a Sunday
}

}  // namespace
}  // namespace quorvale::events
