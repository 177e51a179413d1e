// The times seam over the accurate engine: the times it gives the screens
// are the export's (kept in tests/fixtures/golden), and the full-screen
// program started with it shows them in the table and under the chart.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

#include "classic/calendar.h"
#include "classic/prime_times.h"
#include "export/accurate_day_times.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

constexpr const char* chicagoFile = "Chicago\r\n 41.85 \r\n-87.65 \r\nY\r\nYes\r\n";

Location chicago() {
    Location location;
    location.name = "Chicago";
    location.latitude = 41.85f;
    location.longitude = -87.65f;
    location.daylightFlag = "Y";
    return location;
}

// "14:27" as minutes of the day; -1 for "-" (no such event).
int minutesOf(const std::string& clock) {
    if (clock.size() < 5 || clock[2] != ':') return -1;
    return std::stoi(clock.substr(0, 2)) * 60 + std::stoi(clock.substr(3, 2));
}

int minutesOf(std::optional<float> hours) {
    return hours ? static_cast<int>(std::lround(*hours * 60)) : -1;
}

// Each day of the export's table of Chicago's events, 11 to 15 March 2027 (the clocks
// go forward on the 14th), against what the seam gives for the same date: the
// same events within a minute (the table rounds to the minute, and Chicago
// stands a few metres apart in the two).
TEST(AccurateTimes, TheSeamGivesTheExportsTimes) {
    std::ifstream table(std::string(QUORVALE_SOURCE_DIR) +
                        "/tests/fixtures/golden/chicago.events.txt");
    std::string line;
    std::getline(table, line);
    std::getline(table, line);
    exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
    const TimesSource& source = accurate.source;
    CalendarTables tables;
    fillCalendarTables(tables);
    int days = 0;
    while (std::getline(table, line) && line.starts_with("2027-")) {
        std::istringstream words(line);
        std::string date, weekday, overhead, underfoot, moonrise, moonset, sunrise, sunset;
        words >> date >> weekday >> overhead >> underfoot >> moonrise >> moonset >> sunrise >>
            sunset;
        const DateInfo info = dateFromCalendar(
            tables, {std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2)), 2027});
        DayTimes times;
        source.day(source.self, chicago(), info, true, times);
        const int expectedOverhead = minutesOf(overhead);
        const int expectedUnderfoot = minutesOf(underfoot);
        const int earlier = std::min(expectedOverhead, expectedUnderfoot);
        const int later = std::max(expectedOverhead, expectedUnderfoot);
        EXPECT_NEAR(minutesOf(times.earlierPrime), earlier, 1) << date;
        EXPECT_NEAR(minutesOf(times.laterPrime), later, 1) << date;
        EXPECT_NEAR(times.overhead.hour * 60 + times.overhead.minutes, expectedOverhead, 1) << date;
        EXPECT_EQ(times.overhead.daylightInEffect, date >= "2027-03-14" ? 1 : 0) << date;
        for (auto [shown, given] : {std::pair{moonrise, times.moonrise},
                                    {moonset, times.moonset},
                                    {sunrise, times.sunrise},
                                    {sunset, times.sunset}}) {
            if (minutesOf(shown) < 0)
                EXPECT_FALSE(given) << date;
            else
                EXPECT_NEAR(minutesOf(given), minutesOf(shown), 1) << date;
        }
        EXPECT_TRUE(line.find(std::string(times.phaseName)) != std::string::npos) << date;
        EXPECT_EQ(source.zoneLabel(source.self, chicago(), times),
                  date >= "2027-03-14" ? "Central Daylight Time" : "Central Standard Time");
        ++days;
    }
    EXPECT_EQ(days, 5);
}

std::string textRow(const nlohmann::json& snapshot, int row) {
    return snapshot["text"][row - 1].get<std::string>();
}

// The program started with the engine's times: the prime-times table of 14
// March 2027 and the chart of that date show them, with the zone's name below.
TEST(AccurateTimes, TheScreensShowTheEnginesTimes) {
    exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
    CalendarTables tables;
    fillCalendarTables(tables);
    DayTimes expected;
    accurate.source.day(accurate.source.self, chicago(), dateFromCalendar(tables, {3, 14, 2027}),
                        true, expected);

    TestMachine table;
    table.dir.write("LOCFILE.DAT", chicagoFile);
    table.times = accurate.source;
    const ProgramRun tableRun = table.run(R"(Down Down Down Enter "n" Enter "n" Enter
                                             "3/14/27" Enter Enter)");
    const nlohmann::json& shown = tableRun.lastKeyWait();
    const std::string times =
        formatPrimeTime(expected.earlierPrime) + ".*" + formatPrimeTime(expected.laterPrime);
    bool found = false;
    for (int row = 1; row <= 24; ++row)
        found |= textRow(shown, row).find("Mar 14, 2027") != std::string::npos &&
                 std::regex_search(textRow(shown, row), std::regex(times));
    EXPECT_TRUE(found) << shown["text"].dump(1);
    EXPECT_EQ(textRow(shown, 25).substr(9, 21), "Central Daylight Time");

    TestMachine chart;
    chart.dir.write("LOCFILE.DAT", chicagoFile);
    chart.times = accurate.source;
    const ProgramRun chartRun = chart.run(R"(Enter "3/14/27" Enter Enter)");
    const nlohmann::json& drawn = chartRun.lastKeyWait();
    ASSERT_EQ(drawn["mode"], "chart");
    EXPECT_EQ(drawn["text"][24].get<std::string>().substr(9, 21), "Central Daylight Time");
    // The curve is the export's score: one pixel in every column of the hour
    // axis, none left of it.
    int columnsDrawn = 0;
    for (int x = 27; x <= 315; ++x) {
        bool drawnHere = false;
        for (int y = 16; y < 184; ++y) drawnHere |= drawn["pixels"][y].get<std::string>()[x] == '1';
        columnsDrawn += drawnHere;
    }
    EXPECT_EQ(columnsDrawn, 289 - 12);  // the day of the change has 23 hours
}

}  // namespace
}  // namespace quorvale::testing
