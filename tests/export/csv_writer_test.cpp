/*
 * Checks CSV output at three levels: single fields, the exact text of whole documents, and the
 * values a Python reader gets back from a written file. Place records from the sample days, or
 * built by hand for Longyearbyen, go through csvOf to a string. Two tests then save that string to
 * a temporary directory and run read_csv.py on it. Its answer has "rows", the texts with the
 * header at index 0, and "utc", the times as numbers without a header entry, so the two indexes
 * differ by one.
 */
#include "export/csv_writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "export/formats.h"
#include "export/local_time_text.h"
#include "export/python_reader.h"
#include "export/rating.h"
#include "export/sample_days.h"
#include "export/writer_text.h"
#include "support/temp_dir.h"

namespace quorvale::exporting {
namespace {

using events::EventKind;

// Takes the writer from the format table, so these tests also cover the table's csv entry. Passing
// {} as info gives day rows with the date first.
std::string csvOf(const DocumentInfo& info, const std::vector<PlaceRecord>& places) {
    std::ostringstream out;
    writeDocument(out, formatEntry(Format::csv).writer, info, places);
    return out.str();
}

TEST(CsvWriter, FieldsAreQuotedOnlyWhenTheyNeedIt) {
    struct Case {
        const char* text;
        const char* field;
    };
    // A comma, a quote, a line feed or a lone carriage return each forces quotes, and an inner
    // quote is doubled. Bytes outside ASCII do not, nor does an empty text, which stays an empty
    // field rather than becoming a pair of quotes.
    for (const Case& c : {Case{"Chicago", "Chicago"}, Case{"", ""}, Case{"São Paulo", "São Paulo"},
                          Case{"Springfield, IL", "\"Springfield, IL\""},
                          Case{"the \"Windy\" City", "\"the \"\"Windy\"\" City\""},
                          Case{"two\nlines", "\"two\nlines\""}, Case{"cr\r", "\"cr\r\""}}) {
        EXPECT_EQ(csvField(c.text), c.field) << c.text;
    }
}

TEST(CsvWriter, DaysReadBackByPythonWithEveryTimeInPlace) {
    // The name holds both a comma and quotes, so a mistake in quoting would shift the later
    // columns or change the name read back.
    const PlaceRecord place = testing::chicagoMarchPlace("Chicago, \"Windy\" City");
    DocumentInfo info;
    const std::string text = csvOf(info, {place});

    // RFC 4180 line ends: every line ends in CR LF, and there is no bare LF.
    std::size_t lines = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++lines;
            // The test for i > 0 comes first, so that a line feed at the very start fails here
            // instead of reading before the text.
            ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "bare LF at " << i;
        }
    }
    // The header and three days; the last row ends in CR LF too.
    EXPECT_EQ(lines, 4u);
    EXPECT_EQ(text.substr(0, text.find("\r\n")),
              "date,weekday,place,latitude,longitude,zone,moon_overhead,moon_underfoot,"
              "moonrise_1,moonrise_2,moonset_1,moonset_2,sunrise,sunset,illumination,phase,"
              "moon_age_days,rating,label");
    // The first day as the bytes a spreadsheet gets.
    EXPECT_NE(text.find("\r\n2027-03-13,Sat,\"Chicago, \"\"Windy\"\" City\",41.8500,-87.6500,"
                        "America/Chicago,2027-03-13T03:00-06:00,2027-03-13T15:25-06:00,"
                        "2027-03-13T09:10-06:00,,2027-03-13T21:40-06:00,,"
                        "2027-03-13T06:03-06:00,2027-03-13T17:56-06:00,0.700,Waxing Gibbous,"
                        "11.00,"),
              std::string::npos)
        << text;

    testing::TempDir dir;
    dir.write("days.csv", text);
    const nlohmann::json read = testing::readWithPython("read_csv.py", dir.file("days.csv"));
    ASSERT_TRUE(read.is_object());
    const auto& rows = read["rows"];
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows) EXPECT_EQ(row.size(), 19u);
    for (std::size_t i = 0; i < place.days.size(); ++i) {
        const DayRecord& day = place.days[i];
        // Row 0 is the header, so day 0 is rows[1] but utc[0].
        const auto& row = rows[i + 1];
        const auto& utc = read["utc"][i];
        EXPECT_EQ(row[0], dateText(day.day.date));
        EXPECT_EQ(row[2], place.name);
        EXPECT_EQ(row[17], fixedText(day.rating.score, 2));
        EXPECT_EQ(row[18], std::string(labelText(day.rating.label)));
        // The second moonrise and moonset columns are left out, since the check below compares
        // just the first time of each kind.
        const std::pair<const char*, EventKind> columns[] = {
            {"moon_overhead", EventKind::moonOverhead},
            {"moon_underfoot", EventKind::moonUnderfoot},
            {"moonrise_1", EventKind::moonrise},
            {"moonset_1", EventKind::moonset},
            {"sunrise", EventKind::sunrise},
            {"sunset", EventKind::sunset}};
        for (const auto& [column, kind] : columns) {
            const auto times = timesOf(day.day, kind);
            if (times.empty()) {
                // An event that does not happen has no key at all in the reader's utc entry,
                // rather than an empty list.
                EXPECT_FALSE(utc.contains(column)) << column;
            } else {
                // The doubles must match exactly. The CSV gives times to the minute, so sample
                // times with odd seconds would fail here.
                EXPECT_EQ(utc[column][0].get<double>(), times[0]) << column;
            }
        }
    }
    // No moonset on the 15th: an empty field, not a made-up time.
    EXPECT_EQ(rows[3][10], "");
    // "2027-03-15T05:40" is 16 characters long, so what follows is the UTC offset.
    EXPECT_EQ(rows[3][6].get<std::string>().substr(16), "-05:00");  // CDT by then
}

TEST(CsvWriter, PeriodRowsOfSeveralPlacesStartWithThePlace) {
    const PlaceRecord chicago = testing::chicagoMarchPlace();
    PlaceRecord second = testing::chicagoMarchPlace("Springfield, IL, US");
    // Has more decimals than the file shows: the cell must read 39.8017.
    second.latitudeDeg = 39.80172;
    DocumentInfo info;
    info.rows = Rows::periods;
    // Moves the place's columns ahead of the date, as the header below shows.
    info.severalPlaces = true;
    testing::TempDir dir;
    dir.write("periods.csv", csvOf(info, {chicago, second}));
    const nlohmann::json read = testing::readWithPython("read_csv.py", dir.file("periods.csv"));
    ASSERT_TRUE(read.is_object());
    const auto& rows = read["rows"];
    EXPECT_EQ(rows[0], nlohmann::json({"place", "latitude", "longitude", "zone", "date", "kind",
                                       "event", "start", "peak", "end", "near_sun"}));
    // Counts on across both places, which proves that the second place's rows follow the first's
    // in day and period order.
    std::size_t row = 1;
    for (const PlaceRecord* place : std::vector<const PlaceRecord*>{&chicago, &second}) {
        for (const DayRecord& day : place->days) {
            for (const Period& period : day.periods) {
                // Stops the test when rows are missing, before the checks below index past the
                // end.
                ASSERT_LT(row, rows.size());
                EXPECT_EQ(rows[row][0], place->name);
                EXPECT_EQ(rows[row][1], fixedText(place->latitudeDeg, 4));
                EXPECT_EQ(rows[row][3], "America/Chicago");
                EXPECT_EQ(rows[row][5], std::string(periodKindName(period.kind)));
                EXPECT_EQ(rows[row][6], std::string(eventName(period.event)));
                EXPECT_EQ(read["utc"][row - 1]["start"][0].get<double>(), period.start);
                EXPECT_EQ(read["utc"][row - 1]["peak"][0].get<double>(), period.peak);
                EXPECT_EQ(read["utc"][row - 1]["end"][0].get<double>(), period.end);
                EXPECT_EQ(rows[row][10], period.nearSun ? "yes" : "no");
                ++row;
            }
        }
    }
    // Catches surplus rows, which the loop would not notice.
    EXPECT_EQ(row, rows.size());
    // One header and 11 periods for each of two places, 23 rows; the third day has three periods
    // because it lacks a moonset.
    EXPECT_EQ(rows.size(), 1u + 2 * (4 + 4 + 3));
}

TEST(CsvWriter, ASecondMoonriseHasItsOwnColumn) {
    const auto zone = testing::fixedZone("Arctic/Longyearbyen", 3600, "CET");
    using K = EventKind;
    // The 9th and 11th are there as neighbours: dayRecordsFrom returns records just for days with
    // one on either side, here the 10th.
    const std::vector<events::LocalDay> days = {
        testing::makeDay(*zone, events::dateOf(2027, 1, 9), {}),
        testing::makeDay(*zone, events::dateOf(2027, 1, 10),
                         {{K::moonrise, 0, 20}, {K::moonset, 9, 0}, {K::moonrise, 23, 50}}),
        testing::makeDay(*zone, events::dateOf(2027, 1, 11), {}),
    };
    PlaceRecord place;
    place.name = "Longyearbyen";
    place.zone = zone;
    place.zoneName = zone->name();
    place.days = dayRecordsFrom(days, 120, 60);
    const std::string text = csvOf({}, {place});
    // The leading commas follow the empty overhead and underfoot fields. The four at the end close
    // moonset_1 and the empty moonset_2, sunrise and sunset.
    EXPECT_NE(text.find(",,2027-01-10T00:20+01:00,2027-01-10T23:50+01:00,"
                        "2027-01-10T09:00+01:00,,,,"),
              std::string::npos)
        << text;
}

TEST(CsvWriter, ClassicDaysCarryTheClassicTextsAndTheirZone) {
    PlaceRecord place = testing::chicagoMarchPlace();
    place.days.resize(1);
    // The first text has the padding of the classic table, which the CSV drops: " 5:07" becomes
    // 5:07. The empty second text leaves moon_underfoot blank although the record still holds an
    // underfoot at 15:25, and the moonrise, sunrise and sunset stay blank as well.
    place.days[0].classic = ClassicTimes{" 5:07", "", "Central Daylight Savings Time"};
    const std::string text = csvOf({}, {place});
    EXPECT_NE(text.find("\r\n2027-03-13,Sat,\"Chicago, IL, US\",41.8500,-87.6500,"
                        "Central Daylight Savings Time,5:07,,,,,,,,,,,"),
              std::string::npos)
        << text;
}

}  // namespace
}  // namespace quorvale::exporting
