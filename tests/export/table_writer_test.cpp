#include "export/table_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "export/formats.h"
#include "export/sample_days.h"

namespace quorvale::exporting {
namespace {

std::vector<std::string> linesOf(const std::vector<PlaceRecord>& places,
                                 Method method = Method::accurate) {
    DocumentInfo info;
    info.method = method;
    std::ostringstream out;
    writeDocument(out, formatEntry(Format::table).writer, info, places);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(TableWriter, OneAlignedLineADay) {
    const std::vector<std::string> lines = linesOf({testing::chicagoMarchPlace()});
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Chicago, IL, US  41.8500, -87.6500  America/Chicago  (accurate)");
    EXPECT_EQ(lines[1],
              "Date        Day  Overhead  Underfoot  Moonrise  Moonset  Sunrise  Sunset  Moon"
              "                Rating   Zone");
    // Every column starts where its heading does.
    for (const char* heading : {"Overhead", "Moonset", "Sunset", "Moon ", "Rating", "Zone"}) {
        const std::size_t column = lines[1].find(heading);
        for (int day = 2; day <= 4; ++day) {
            EXPECT_NE(lines[std::size_t(day)][column], ' ') << heading << day;
            EXPECT_EQ(lines[std::size_t(day)].substr(column - 2, 2), "  ") << heading << day;
        }
    }
    EXPECT_EQ(lines[2].rfind("2027-03-13  Sat  03:00     15:25      09:10     21:40    06:03 ", 0),
              0u)
        << lines[2];
    // The clock changes on the 14th; no moonset on the 15th; its overhead
    // and underfoot come within an hour of sunrise and sunset.
    EXPECT_EQ(lines[3].substr(lines[3].size() - 7), "CST>CDT");
    EXPECT_NE(lines[4].find("05:40*    18:05*     11:50     -        06:59"), std::string::npos)
        << lines[4];
}

TEST(TableWriter, ClassicDaysShowTheClassicTexts) {
    PlaceRecord place = testing::chicagoMarchPlace();
    for (DayRecord& day : place.days) {
        day.classic = ClassicTimes{" 5:07", "", "Central Standard Time"};
    }
    const std::vector<std::string> lines = linesOf({place}, Method::classic);
    EXPECT_EQ(lines[1], "Date        Day  Overhead  Underfoot  Rating   Zone");
    EXPECT_EQ(lines[2].substr(0, 38), "2027-03-13  Sat   5:07     -          ");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 21), "Central Standard Time");
}

}  // namespace
}  // namespace quorvale::exporting
