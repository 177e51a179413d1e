// --clock 12: the times people read on the 12-hour clock in the table, the
// calendar's descriptions and the page; CSV keeps its sortable times.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "export/formats.h"
#include "export/local_time_text.h"
#include "export/sample_days.h"

namespace quorvale::exporting {
namespace {

TEST(HourClock, TimesOnEitherClock) {
    struct Case {
        int hour;
        int minute;
        const char* h24;
        const char* h12;
    };
    const Case cases[] = {
        {0, 5, "00:05", "12:05 AM"},  {5, 7, "05:07", "5:07 AM"},  {11, 59, "11:59", "11:59 AM"},
        {12, 0, "12:00", "12:00 PM"}, {13, 7, "13:07", "1:07 PM"}, {23, 59, "23:59", "11:59 PM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hourMinuteText(c.hour, c.minute, HourClock::h24), c.h24);
        EXPECT_EQ(hourMinuteText(c.hour, c.minute, HourClock::h12), c.h12);
    }
    // The classic table's own texts: kept as printed on the 24-hour clock.
    EXPECT_EQ(classicTimeText(" 6:13", HourClock::h24), " 6:13");
    EXPECT_EQ(classicTimeText(" 6:13", HourClock::h12), "6:13 AM");
    EXPECT_EQ(classicTimeText("18:37", HourClock::h12), "6:37 PM");
    EXPECT_EQ(classicTimeText("", HourClock::h12), "");
}

std::string written(Format format, const std::vector<PlaceRecord>& places, HourClock hours,
                    Method method = Method::accurate,
                    TableColumns columns = TableColumns::windows) {
    DocumentInfo info;
    info.method = method;
    info.clock = hours;
    info.columns = columns;
    std::ostringstream out;
    writeDocument(out, formatEntry(format).writer, info, places);
    return out.str();
}

// "17:55" and the like: a 24-hour time of the sample days that is past noon.
const std::regex afternoon24(R"((^|[^0-9:T])(1[3-9]|2[0-3]):[0-5][0-9]([^0-9]|$))");
const std::regex time12(R"([0-9]{1,2}:[0-5][0-9] (AM|PM))");

// The calendar's lines unfolded, so that no time is cut in two.
std::string unfolded(std::string text) {
    for (std::size_t at; (at = text.find("\r\n ")) != std::string::npos;) text.erase(at, 3);
    return text;
}

TEST(HourClock, EveryWriterThatPeopleReadTakesIt) {
    const std::vector<PlaceRecord> places = {testing::chicagoMarchPlace()};
    for (const Format format : {Format::table, Format::ics, Format::html}) {
        SCOPED_TRACE(std::string(formatEntry(format).name));
        const std::string h24 = unfolded(written(format, places, HourClock::h24));
        const std::string h12 = unfolded(written(format, places, HourClock::h12));
        EXPECT_TRUE(std::regex_search(h24, afternoon24));
        EXPECT_FALSE(std::regex_search(h24, time12));
        EXPECT_TRUE(std::regex_search(h12, time12));
        EXPECT_FALSE(std::regex_search(h12, afternoon24));
    }
    // CSV's times are read by programs: ISO 8601, which sorts, either way.
    EXPECT_EQ(written(Format::csv, places, HourClock::h12),
              written(Format::csv, places, HourClock::h24));
}

TEST(HourClock, TheClassicTableShowsItsTimesOnTheClockAsked) {
    PlaceRecord place = testing::chicagoMarchPlace();
    for (DayRecord& day : place.days) day.classic = ClassicTimes{" 5:07", "17:31", "Central"};
    const std::string table =
        written(Format::table, {place}, HourClock::h12, Method::classic, TableColumns::events);
    EXPECT_NE(table.find("5:07 AM"), std::string::npos) << table;
    EXPECT_NE(table.find("5:31 PM"), std::string::npos) << table;
    EXPECT_EQ(table.find("17:31"), std::string::npos) << table;
}

}  // namespace
}  // namespace quorvale::exporting
