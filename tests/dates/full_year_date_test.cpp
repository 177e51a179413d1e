// Dates with four-digit years in accurate times: the Gregorian calendar over
// the engine's span, for the date typed and for each step of a block.
#include <gtest/gtest.h>

#include "classic/calendar.h"
#include "dates/date_parse.h"
#include "export/accurate_day_times.h"
#include "shell/times_setting.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

TEST(FullYearDates, TheEnginesCalendarServesItsSpan) {
    exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
    CalendarTables tables;
    fillCalendarTables(tables);
    struct Case {
        const char* text;
        const char* label;  // empty: refused
    };
    const Case cases[] = {
        {"2/29/2100", ""},  // 2100 is no leap year
        {"2/29/2000", "Tue - Feb 29, 2000"},
        {"3/1/2100", "Mon - Mar 1, 2100"},
        {"1/1/1800", ""},  // the engine's span starts a day later
        {"1/2/1800", "Thu - Jan 2, 1800"},
        {"12/30/2200", "Tue - Dec 30, 2200"},
        {"12/31/2200", ""},
        {"10/6/90", "Sat - Oct 6, 1990"},  // two digits: the century rule
        {"1/5/05", "Wed - Jan 5, 2005"},
        {"1/1/123", ""},  // three digits name no year
        {"1/1/20271", ""},
        {"4/31/2027", ""},
    };
    for (const Case& c : cases) {
        const std::optional<DateInfo> date = parseDate(tables, c.text, &accurate.source);
        EXPECT_EQ(date ? formatDateLabel(*date) : "", c.label) << c.text;
    }
    // The classic calendar counts the same days where the two agree.
    const std::optional<DateInfo> both = parseDate(tables, "7/4/2027", &accurate.source);
    ASSERT_TRUE(both);
    EXPECT_EQ(both->dayNumber, dateFromCalendar(tables, {7, 4, 2027}).dayNumber);
}

TEST(FullYearDates, ABlockStepsOverTheLeapDayThatIsNot) {
    exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
    TestMachine machine;
    machine.dir.write("LOCFILE.DAT", "Chicago\r\n 41.85 \r\n-87.65 \r\nY\r\nYes\r\n");
    machine.dir.write(settingsFileName, "TIMES=ACCURATE\r\n");
    machine.accurateTimes = accurate.source;
    machine.run(R"(Down Down Down Enter "y" Enter "y" Enter "x"
                   "2/27/2100" Enter Enter "3/2/2100" Enter Enter)",
                false);
    std::vector<std::string> dates;
    const std::string& printed = machine.printer.printed;
    for (std::size_t at = printed.find(" - "); at != std::string::npos;
         at = printed.find(" - ", at + 1))
        dates.push_back(printed.substr(at - 3, printed.find(", 2100", at) + 6 - (at - 3)));
    EXPECT_EQ(dates, (std::vector<std::string>{"Sat - Feb 27, 2100", "Sun - Feb 28, 2100",
                                               "Mon - Mar 1, 2100", "Tue - Mar 2, 2100"}))
        << printed;
}

}  // namespace
}  // namespace quorvale::testing
