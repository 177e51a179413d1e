/*
 * Checks the conversions between calendar dates, day numbers and date labels. Each test fills a
 * set of tables first and passes it to the conversions. Known dates fix the absolute counts, and a
 * walk through two centuries then checks that the forward and backward conversions agree on the
 * date, the label and both derived counts.
 */
#include "classic/calendar.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

CalendarTables tables() {
    CalendarTables t;
    fillCalendarTables(t);
    return t;
}

TEST(Calendar, DayNumbersAndLabels) {
    struct Case {
        CalendarDate date;
        double dayNumber;
        float daysSince1980;
        const char* label;
    };
    // Both other counts are the day number shifted by a constant. 6 October 1990 is day 33151:
    // less 29219 it is 3932 days since 1980, where 1 January 1980 counts as 1, and plus 2415020 it
    // is Julian day 2448171.
    const Case cases[] = {
        {{1, 1, 1980}, 29220, 1, "Tue - Jan 1, 1980"},
        {{12, 31, 1979}, 29219, 0, "Mon - Dec 31, 1979"},
        {{10, 6, 1990}, 33151, 3932, "Sat - Oct 6, 1990"},
        {{10, 10, 1990}, 33155, 3936, "Wed - Oct 10, 1990"},
        {{2, 29, 2000}, 36584, 7365, "Tue - Feb 29, 2000"},
        {{7, 4, 1993}, 34153, 4934, "Sun - Jul 4, 1993"},
        {{12, 31, 2079}, 65744, 36525, "Sun - Dec 31, 2079"},
        {{1, 1, 1900}, 1, -29218, "Mon - Jan 1, 1900"},
        // A four-digit year typed as the year: 1/6/1990 is 6 January 3890.
        {{1, 6, 3890}, 726853, 697634, "Mon - Jan 6, 3890"},
    };
    const CalendarTables t = tables();
    for (const Case& c : cases) {
        const DateInfo info = dateFromCalendar(t, c.date);
        EXPECT_EQ(info.dayNumber, c.dayNumber) << c.label;
        EXPECT_EQ(info.julianDayNumber, c.dayNumber + 2415020) << c.label;
        EXPECT_EQ(info.daysSince1980, c.daysSince1980) << c.label;
        EXPECT_EQ(formatDateLabel(info), c.label);
    }
    EXPECT_EQ(dateFromCalendar(t, {10, 6, 1990}).julianDayNumber, 2448171);
}

TEST(Calendar, DayAfterLeapDayIsFirstOfMarch) {
    // One more than the number the table above gives for 29 February 2000.
    const DateInfo info = dateFromDayNumber(tables(), 36585);
    EXPECT_EQ(formatDateLabel(info), "Wed - Mar 1, 2000");
    EXPECT_EQ(info.date.month, 3);
    EXPECT_EQ(info.date.day, 1);
    EXPECT_EQ(info.date.year, 2000);
}

// Walks every date from 1901 to 2099 in calendar order: each is one day
// after the last, and the day number converts back to the same date.
TEST(Calendar, DayNumberInvertsCalendarFrom1901To2099) {
    const CalendarTables t = tables();
    const int monthLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The start comes from the conversion under test, so the walk proves only the steps between
    // dates; the absolute numbers rest on the table of known dates.
    double expected = dateFromCalendar(t, {1, 1, 1901}).dayNumber;
    for (int year = 1901; year <= 2099; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // Year % 4 is enough for this span: 2000 is a leap year, and the exceptions 1900 and
            // 2100 lie just outside it. Widening the range would need the full century rule.
            const int days = monthLength[month] + (month == 2 && year % 4 == 0 ? 1 : 0);
            for (int day = 1; day <= days; ++day) {
                const DateInfo forward = dateFromCalendar(t, {month, day, year});
                ASSERT_EQ(forward.dayNumber, expected) << month << "/" << day << "/" << year;
                const DateInfo back = dateFromDayNumber(t, forward.dayNumber);
                ASSERT_EQ(back.date.month, month) << forward.dayNumber;
                ASSERT_EQ(back.date.day, day) << forward.dayNumber;
                ASSERT_EQ(back.date.year, year) << forward.dayNumber;
                ASSERT_EQ(formatDateLabel(back), formatDateLabel(forward));
                ASSERT_EQ(back.daysSince1980, forward.daysSince1980);
                ASSERT_EQ(back.julianDayNumber, forward.julianDayNumber);
                expected += 1;
            }
        }
    }
}

}  // namespace
}  // namespace quorvale
