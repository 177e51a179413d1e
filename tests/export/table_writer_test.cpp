/*
 * Renders the sample place as a text table and compares the lines with text written out by hand.
 * Most checks go through linesOf, which runs the document writer registered for the table format
 * and splits its output; the closing notes for a filtered run are checked by calling endTable
 * directly. Tests that need other periods or classic texts change their own copy of the place
 * before it is rendered.
 */
#include "export/table_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "export/formats.h"
#include "export/sample_days.h"

namespace quorvale::exporting {
namespace {

// Settings not passed in keep the defaults of DocumentInfo, so the tables made here have no filter
// chosen by a test.
std::vector<std::string> linesOf(const std::vector<PlaceRecord>& places,
                                 Method method = Method::accurate,
                                 TableColumns columns = TableColumns::events) {
    DocumentInfo info;
    info.method = method;
    info.columns = columns;
    std::ostringstream out;
    writeDocument(out, formatEntry(Format::table).writer, info, places);
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    // getline drops the line ends but keeps blank lines as empty strings, so the gap before the
    // notes can be checked.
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
        // find stops at the first match, so "Moon " needs its trailing space; without it the
        // search would stop at Moonrise.
        const std::size_t column = lines[1].find(heading);
        for (int day = 2; day <= 4; ++day) {
            // Text right under the heading's first letter and two spaces before it. This holds for
            // a missing event too, since the 15th's moonset is a dash.
            EXPECT_NE(lines[std::size_t(day)][column], ' ') << heading << day;
            EXPECT_EQ(lines[std::size_t(day)].substr(column - 2, 2), "  ") << heading << day;
        }
    }
    // rfind from position 0 can match only at the start, so this asks whether the line begins with
    // the text.
    EXPECT_EQ(lines[2].rfind("2027-03-13  Sat  03:00     15:25      09:10     21:40    06:03 ", 0),
              0u)
        << lines[2];
    // The clock changes on the 14th; no moonset on the 15th; its overhead
    // and underfoot come within an hour of sunrise and sunset.
    EXPECT_EQ(lines[3].substr(lines[3].size() - 7), "CST>CDT");
    // The star takes one of the padding spaces, so the next column does not move: "05:40*" and
    // four spaces are as wide as "03:00" and five.
    EXPECT_NE(lines[4].find("05:40*    18:05*     11:50     -        06:59"), std::string::npos)
        << lines[4];
}

TEST(TableWriter, EachDaysPeriodsAsWindowsInTimeOrder) {
    PlaceRecord place = testing::chicagoMarchPlace();
    const events::TimeZone& zone = *place.zone;
    const auto at = [&](int day, int hour, int minute) {
        return testing::utOf(zone, events::dateOf(2027, 3, day), hour, minute);
    };
    // The 13th's moonset late, its window into the 14th; the 15th's first
    // window from the evening before; the 14th with no period kept.
    place.days[0].periods.back() = {PeriodKind::minor, events::EventKind::moonset, at(13, 23, 10),
                                    at(13, 23, 40), at(14, 0, 10)};
    // A day with no periods still has its line, with rating, zone and a dash for the window.
    place.days[1].periods.clear();
    // Put at the front to keep the list in time order: 23:45 on the 14th comes before the window
    // from 04:40.
    place.days[2].periods.insert(place.days[2].periods.begin(),
                                 {PeriodKind::minor, events::EventKind::moonset, at(14, 23, 45),
                                  at(15, 0, 15), at(15, 0, 45)});
    const std::vector<std::string> lines =
        linesOf({place}, Method::accurate, TableColumns::windows);
    // Only a day's first window carries the date, rating and zone; later ones are indented by the
    // 35 columns these fill. The en dash counts as one column although it is several bytes in
    // UTF-8. The window marked "at sunrise 06:59" ends at 06:40, 19 minutes before it, while its
    // middle is 79 minutes away.
    const std::vector<std::string> expected = {
        "Chicago, IL, US  41.8500, -87.6500  America/Chicago  (accurate)",
        "Date        Day  Rating   Zone     Window                    Period",
        "2027-03-13  Sat  FR 0.55  CST      02:00–04:00               major, moon overhead 03:00",
        "                                   08:40–09:40               minor, moonrise 09:10",
        "                                   14:25–16:25               major, moon underfoot 15:25",
        "                                   23:10–00:10 (next day)    minor, moonset 23:40",
        "2027-03-14  Sun  FR 0.48  CST>CDT  -",
        "2027-03-15  Mon  FR 0.38  CDT      23:45 (day before)–00:45  minor, moonset 00:15",
        "                                   04:40–06:40               major, moon overhead 05:40, "
        "at sunrise 06:59",
        "                                   11:20–12:20               minor, moonrise 11:50",
        "                                   17:05–19:05               major, moon underfoot 18:05, "
        "at sunset 18:58",
        "",
        "Major periods: 120 minutes centred on the moon overhead and underfoot; minor periods: 60 "
        "minutes on moonrise and moonset; \"at sunrise\" or \"at sunset\" within an hour of it.",
        "Rating of the day: EX excellent, VG very good, GD good, FR fair.",
    };
    // Whole lists are compared, so a line too many or too few fails as well.
    EXPECT_EQ(lines, expected);

    // The filters a run applied are said under the table; the classic
    // method's note names only its major periods.
    DocumentInfo info;
    info.method = Method::classic;
    info.filter.periods = PeriodChoice::major;
    info.filter.leastRating = RatingLabel::good;
    std::ostringstream end;
    endTable(end, info);
    EXPECT_EQ(
        end.str(),
        "\nMajor periods: 120 minutes centred on the moon overhead and underfoot; the rating read "
        "from the classic chart's curve.\n"
        "Periods kept: major periods only; days rated GD or better.\n"
        "Rating of the day: EX excellent, VG very good, GD good, FR fair.\n");
}

TEST(TableWriter, ClassicDaysShowTheClassicTexts) {
    PlaceRecord place = testing::chicagoMarchPlace();
    for (DayRecord& day : place.days) {
        // The overhead text keeps its leading space in the table, and the empty underfoot text
        // becomes a dash.
        day.classic = ClassicTimes{" 5:07", "", "Central Standard Time"};
    }
    const std::vector<std::string> lines = linesOf({place}, Method::classic);
    EXPECT_EQ(lines[1], "Date        Day  Overhead  Underfoot  Rating   Zone");
    // 38 characters reach up to the Rating column: 17 for date and weekday, 10 for Overhead, 11
    // for Underfoot.
    EXPECT_EQ(lines[2].substr(0, 38), "2027-03-13  Sat   5:07     -          ");
    EXPECT_EQ(lines[2].substr(lines[2].size() - 21), "Central Standard Time");
}

}  // namespace
}  // namespace quorvale::exporting
