/*
 * Checks the iCalendar writer at two levels: the escaping and folding helpers on short strings,
 * then whole calendars written from sample Chicago days. icsOf fixes the program version and the
 * stamp, so the output can be compared byte for byte. The raw text is searched for exact lines,
 * and it also goes through a temporary file to a Python script whose JSON is compared with the
 * records that went in. The last test compares only the UIDs of two calendars.
 */
#include "export/ics_writer.h"

#include <gtest/gtest.h>

#include <set>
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

constexpr double stamp = 1'797'724'800 + 3723;  // 2026-12-20 01:02:03 UT

// The version and stamp overwrite whatever info brings, so a caller sets only other fields, such
// as the place name or the reminder.
std::string icsOf(const std::vector<PlaceRecord>& places, double at = stamp,
                  DocumentInfo info = {}) {
    info.programVersion = "2.0.0";
    info.stamp = at;
    std::ostringstream out;
    writeDocument(out, formatEntry(Format::ics).writer, info, places);
    return out.str();
}

// Cuts at each CR LF and drops the pair, without joining folded lines. Text after the last pair is
// reported as a failure and is not in the result, while a bare LF stays inside its line.
std::vector<std::string> physicalLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find("\r\n", from)) != std::string::npos; from = at + 2) {
        lines.push_back(text.substr(from, at - from));
    }
    EXPECT_EQ(from, text.size()) << "text after the last CR LF";
    return lines;
}

TEST(IcsWriter, TextIsEscaped) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A CR LF pair becomes one \n, not two, and a lone CR counts as a line break as well. Comma,
    // semicolon and backslash get a backslash; the colon stays as it is.
    for (const Case& c : {Case{"Major period: moon overhead", "Major period: moon overhead"},
                          Case{"Springfield, IL; US", "Springfield\\, IL\\; US"},
                          Case{"back\\slash", "back\\\\slash"}, Case{"two\nlines", "two\\nlines"},
                          Case{"crlf\r\nlone cr\r", "crlf\\nlone cr\\n"}, Case{"", ""}}) {
        EXPECT_EQ(icsText(c.text), c.escaped) << c.text;
    }
}

TEST(IcsWriter, LinesFoldAt75OctetsNeverInsideACharacter) {
    const std::string a75(75, 'a');
    const std::string a74(74, 'a');
    struct Case {
        std::string line;
        std::string folded;
    };
    // The limit of 75 octets leaves out the CR LF but counts the space that opens a continuation
    // line, which leaves 74 for text. In the four-octet case the second line holds a space and 72
    // letters; the character would bring it to 77, so it moves whole.
    const Case cases[] = {
        {a75, a75 + "\r\n"},
        {a75 + "b", a75 + "\r\n b\r\n"},
        {a75 + a74 + "cc", a75 + "\r\n " + a74 + "\r\n cc\r\n"},
        // A two-octet character on the 75th and 76th octet moves to the next line.
        {a74 + "\xc3\xa9x", a74 + "\r\n \xc3\xa9x\r\n"},
        // A four-octet one across the fold of a continuation line.
        {a75 + std::string(72, 'b') + "\xf0\x9f\x8e\xa3",
         a75 + "\r\n " + std::string(72, 'b') + "\r\n \xf0\x9f\x8e\xa3\r\n"},
        {"", "\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(icsFolded(c.line), c.folded) << c.line;

    // Forty euro signs: every line within the limit, none starting inside a
    // character, and unfolding gives the text back.
    std::string euros;
    for (int i = 0; i < 40; ++i) euros += "\xe2\x82\xac";
    // X: and 40 signs of three octets are 122 octets. The first line takes 24 signs and ends at 74
    // octets, since a 25th would reach 77; the other 16 follow after a space, 49 octets.
    const std::string folded = icsFolded("X:" + euros);
    std::string unfolded;
    for (const std::string& line : physicalLines(folded)) {
        EXPECT_LE(line.size(), 75u);
        const std::string content = unfolded.empty() ? line : line.substr(1);
        if (!unfolded.empty()) {
            EXPECT_EQ(line[0], ' ');
        }
        // In UTF-8 the octets after a character's first have 10 as their top bits, so this catches
        // a line that starts inside one.
        EXPECT_NE(static_cast<unsigned char>(content[0]) & 0xC0, 0x80);
        unfolded += content;
    }
    EXPECT_EQ(unfolded, "X:" + euros);
}

TEST(IcsWriter, ACalendarThatAParserReadsWithTheRecordsTimes) {
    const PlaceRecord place = testing::chicagoMarchPlace("São Paulo do \"Lago\"; Chicago, IL");
    const std::string text = icsOf({place});
    EXPECT_EQ(text, icsOf({place}));  // byte for byte on a rerun
    EXPECT_EQ(
        text.rfind("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//quorvale//quorvale 2.0.0//EN\r\n",
                   0),
        0u);
    EXPECT_NE(text.find("\r\nDTSTAMP:20261220T010203Z\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nLOCATION:São Paulo do \"Lago\"\\; Chicago\\, IL\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\nUID:20270313-moon-overhead-41.8500_-87.6500@quorvale\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("\r\nDTSTART:20270313T080000Z\r\nDTEND:20270313T100000Z\r\n"),
              std::string::npos);
    for (const std::string& line : physicalLines(text)) EXPECT_LE(line.size(), 75u) << line;

    testing::TempDir dir;
    dir.write("fishing.ics", text);
    const nlohmann::json read = testing::readWithPython("read_ics.py", dir.file("fishing.ics"));
    ASSERT_TRUE(read.is_object());
    EXPECT_EQ(read["version"], "2.0");
    EXPECT_EQ(read["errors"], nlohmann::json::array());
    const auto& events = read["events"];
    std::set<std::string> uids;
    std::size_t i = 0;
    for (const DayRecord& day : place.days) {
        for (const Period& period : day.periods) {
            // i runs on across the days, so the events must come in the order of the records. The
            // check here stops before an index past the end, and the one after the loops finds
            // events too many.
            ASSERT_LT(i, events.size());
            const auto& event = events[i++];
            EXPECT_EQ(event["start"].get<double>(), period.start);
            EXPECT_EQ(event["end"].get<double>(), period.end);
            EXPECT_TRUE(event["start_is_utc"].get<bool>());
            EXPECT_EQ(event["dtstamp"].get<double>(), stamp);
            EXPECT_EQ(event["summary"].get<std::string>().rfind(
                          period.kind == PeriodKind::major ? "Major " : "Minor ", 0),
                      0u);
            EXPECT_EQ(event["location"], place.name);
            EXPECT_EQ(event["transp"], "TRANSPARENT");
            EXPECT_NEAR(event["geo"][0].get<double>(), place.latitudeDeg, 1e-6);
            EXPECT_NEAR(event["geo"][1].get<double>(), place.longitudeDeg, 1e-6);
            EXPECT_TRUE(uids.insert(event["uid"].get<std::string>()).second);
            const std::string description = event["description"];
            EXPECT_EQ(description.rfind(place.name + ", " + dateText(day.day.date) + "\n", 0), 0u)
                << description;
            EXPECT_NE(description.find("Day rating: " + std::string(labelText(day.rating.label))),
                      std::string::npos);
        }
    }
    EXPECT_EQ(i, events.size());
    // The summary fits a phone's day view: kind, window, place, rating; the
    // description says the event, the sun it comes at and the rating.
    EXPECT_EQ(events[0]["summary"],
              "Major 02:00\u201304:00 \u00b7 São Paulo do \"Lago\"; Chicago \u00b7 " +
                  std::string(labelText(place.days[0].rating.label)));
    // The 13 octets skipped after the name are a comma and a space, ten of date and the line feed.
    // The rest is compared whole, so it also shows that this period gets no line about the sun,
    // unlike the last one below.
    EXPECT_EQ(events[0]["description"].get<std::string>().substr(place.name.size() + 13),
              "Major period: moon overhead\n02:00 to 04:00, peak 03:00 (CST, UTC-06:00)\nDay "
              "rating: " +
                  std::string(labelText(place.days[0].rating.label)) + " (" +
                  fixedText(place.days[0].rating.score, 2) + ")");
    const std::string lastDescription = events[events.size() - 1]["description"];
    EXPECT_NE(lastDescription.find("\nAt sunset 18:58\n"), std::string::npos) << lastDescription;
    EXPECT_EQ(read["x_wr_calname"], "Fishing times");  // no one place named it
    for (const auto& event : events) EXPECT_EQ(event["alarms"], nlohmann::json::array());
}

// One place's calendar, as a subscription lists it: named after the place,
// an alarm before each period, and a period past midnight says so.
TEST(IcsWriter, APlacesCalendarIsNamedAfterItAndRemindsBeforeEachPeriod) {
    PlaceRecord place = testing::chicagoMarchPlace();
    // Moves the day's last period to 23:10, with its peak at 23:40 and its end at 00:10 on the
    // 14th. late refers into place, so the change must come before the calendar is written; kind
    // and event stay as they were.
    Period& late = place.days[0].periods.back();
    late.start = testing::utOf(*place.zone, events::dateOf(2027, 3, 13), 23, 10);
    late.peak = late.start + 1800;
    late.end = late.start + 3600;
    DocumentInfo info;
    info.placeName = place.name;
    info.remindMinutes = 45;
    testing::TempDir dir;
    dir.write("chicago.ics", icsOf({place}, stamp, info));
    const nlohmann::json read = testing::readWithPython("read_ics.py", dir.file("chicago.ics"));
    ASSERT_TRUE(read.is_object());
    EXPECT_EQ(read["errors"], nlohmann::json::array());
    EXPECT_EQ(read["name"], "Fishing times: Chicago, IL, US");
    EXPECT_EQ(read["x_wr_calname"], "Fishing times: Chicago, IL, US");
    const auto& events = read["events"];
    ASSERT_EQ(events.size(), 11u);
    for (const auto& event : events) {
        ASSERT_EQ(event["alarms"].size(), 1u) << event;
        EXPECT_EQ(event["alarms"][0]["action"], "DISPLAY");
        // Seconds relative to the start: 45 minutes before it is -2700.
        EXPECT_EQ(event["alarms"][0]["trigger"], -45 * 60);
        EXPECT_EQ(event["alarms"][0]["description"], event["summary"]);
    }
    EXPECT_EQ(events[3]["summary"], "Minor 23:10\u201300:10 (next day) \u00b7 Chicago \u00b7 " +
                                        std::string(labelText(place.days[0].rating.label)));
    const std::string description = events[3]["description"];
    EXPECT_NE(description.find("\n23:10 to 00:10 (next day), peak 23:40 (CST"), std::string::npos)
        << description;
}

// A calendar program matches events by UID, so a UID that changed with the widths or the stamp
// would turn an update into a second event.
TEST(IcsWriter, UidsStayWhenTheWidthsChange) {
    PlaceRecord narrow = testing::chicagoMarchPlace();
    narrow.days = dayRecordsFrom(testing::chicagoMarchDays(*narrow.zone), 90, 45);
    const auto uidsOf = [](const std::string& text) {
        std::vector<std::string> uids;
        for (std::size_t at = 0; (at = text.find("\r\nUID:", at)) != std::string::npos; ++at) {
            // at stands on the CR LF before UID:, six characters ahead of the value. The search
            // for the end starts at + 2, past that CR LF, which it would otherwise find again.
            uids.push_back(text.substr(at + 6, text.find("\r\n", at + 2) - at - 6));
        }
        return uids;
    };
    const std::vector<std::string> wide = uidsOf(icsOf({testing::chicagoMarchPlace()}));
    // Without the count, two empty lists would compare equal below.
    EXPECT_EQ(wide.size(), 11u);
    EXPECT_EQ(uidsOf(icsOf({narrow}, stamp + 86400)), wide);
}

}  // namespace
}  // namespace quorvale::exporting
