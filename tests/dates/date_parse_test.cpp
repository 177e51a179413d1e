#include "dates/date_parse.h"

#include <gtest/gtest.h>

#include "classic/calendar.h"

namespace quorvale {
namespace {

TEST(DateParse, TypedDates) {
    struct Case {
        const char* text;
        CalendarDate date;  // month 0: the text names no date
    };
    const Case cases[] = {
        {"10/6/90", {10, 6, 1990}},
        {"1/1/80", {1, 1, 1980}},
        {"12/31/79", {12, 31, 2079}},
        {"1/5/05", {1, 5, 2005}},
        {"2/29/92", {2, 29, 1992}},
        {"2/29/00", {2, 29, 2000}},
        {"10/10/", {10, 10, 2000}},  // an empty year is 0, so 2000
        {"1/6/1990", {1, 6, 1990}},  // a year of 1000 or more is the year itself
        {"1/1/2100", {1, 1, 2100}},
        {"1/1/1980", {1, 1, 1980}},
        {"1/1/999", {1, 1, 2899}},  // three digits still take the century rule
        {"1/1/1979", {}},           // before the calendar's day counts start
        {"1/1/1000", {}},
        {"1/2/3/4", {3, 2, 2004}},  // each separator but the second closes a month
        {"01/06/90", {1, 6, 1990}},
        {"1/5/5", {}},  // too short
        {"10/6/", {}},  // too short
        {"2/29/91", {}},
        {"2/30/92", {}},
        {"4/31/90", {}},
        {"13/1/90", {}},
        {"0/10/90", {}},
        {"10/0/90", {}},
        {"/10/90", {}},  // empty month
        {"10//90", {}},  // empty day
        {"10-6-90", {}},
        {"10/ 6/90", {}},
        {"123456", {}},    // no separator: neither month nor day
        {"12/3456", {}},   // one separator: no day
        {"1/2/13/4", {}},  // the third separator's month is out of range
    };
    CalendarTables t;
    fillCalendarTables(t);
    for (const Case& c : cases) {
        const std::optional<DateInfo> info = parseDate(t, c.text);
        if (c.date.month == 0) {
            EXPECT_FALSE(info.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(info.has_value()) << c.text;
        EXPECT_EQ(info->date.month, c.date.month) << c.text;
        EXPECT_EQ(info->date.day, c.date.day) << c.text;
        EXPECT_EQ(info->date.year, c.date.year) << c.text;
        EXPECT_EQ(info->dayNumber, dateFromCalendar(t, c.date).dayNumber) << c.text;
    }
    EXPECT_EQ(formatDateLabel(*parseDate(t, "10/6/90")), "Sat - Oct 6, 1990");
}

}  // namespace
}  // namespace quorvale
