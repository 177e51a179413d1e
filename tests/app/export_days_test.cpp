// The days of `quorvale export` on real clocks: every time shown on the date
// of its own instant, days a zone skipped, local mean time.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "export/accurate_places.h"
#include "export/export_run.h"
#include "export/formats.h"
#include "export/writers.h"
#include "support/run_command.h"
#include "zones/system_zones.h"

namespace quorvale::testing {
namespace {

using nlohmann::json;

// Cuts at '\n' alone, so a line of CRLF output keeps its '\r' and callers that compare the last
// field must take it off. A final newline adds no empty line: a year of CSV gives 366 lines, the
// header and 365 rows.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives the first match, or an empty string when no line starts so; a search in that empty string
// finds nothing, and a check that expects a time on the row then fails.
std::string lineStarting(const std::string& text, const std::string& start) {
    for (const std::string& line : linesOf(text))
        if (line.rfind(start, 0) == 0) return line;
    return {};
}

// Overhead at Fairbanks at 23:59:31 on 17 May 2027; moonset at Chicago at
// 23:59:3x on 12 February 2027.
TEST(ExportDays, ATimeInTheLastHalfMinuteStaysOnItsDate) {
    // 23:59:31 would round up to 00:00 of the 18th. Starting on the 16th puts the 17th in the
    // middle of the three days, with a row on each side where a misplaced time could land.
    const std::string fairbanks =
        "export --lat 64.84 --lon -147.72 --tz America/Anchorage --from 2027-05-16 --days 3";
    const CommandResult table = runQuorvale(fairbanks + " --format table --columns events");
    ASSERT_EQ(table.status, 0) << table.err;
    // The two spaces on each side are the gap between columns, so the time must fill a cell by
    // itself.
    EXPECT_NE(lineStarting(table.out, "2027-05-17").find("  23:59*  "), std::string::npos)
        << table.out;
    // Its window ends on the next day, and says so.
    const CommandResult windows = runQuorvale(fairbanks + " --format table");
    EXPECT_NE(windows.out.find("22:59\u201300:59 (next day)  major, moon overhead 23:59"),
              std::string::npos)
        << windows.out;
    const CommandResult csv = runQuorvale(fairbanks + " --format csv");
    EXPECT_NE(lineStarting(csv.out, "2027-05-17").find(",2027-05-17T23:59-08:00,"),
              std::string::npos)
        << csv.out;
    const CommandResult periods = runQuorvale(fairbanks + " --format csv --rows periods");
    // One row has to hold start, peak and end in this order. The end carries the date of the 18th
    // while the row stays under the 17th, the date of its peak.
    EXPECT_NE(periods.out.find("2027-05-17,major,moon overhead,2027-05-17T22:59-08:00,"
                               "2027-05-17T23:59-08:00,2027-05-18T00:59-08:00,"),
              std::string::npos)
        << periods.out;

    const CommandResult chicago = runQuorvale(
        "export --city Chicago --from 2027-02-11 --days 4 --format table --columns events");
    ASSERT_EQ(chicago.status, 0) << chicago.err;
    const std::string twelfth = lineStarting(chicago.out, "2027-02-12");
    EXPECT_NE(twelfth.find(" 23:59"), std::string::npos) << chicago.out;
    // Rounding up would print the moonset as 00:00 on the row of the 12th, which reads as the
    // first minute of that day, almost 24 hours too early.
    EXPECT_EQ(twelfth.find("00:00"), std::string::npos) << chicago.out;
}

// New York kept local mean time, -4:56:02, until 1883.
TEST(ExportDays, LocalMeanTimeReadsToTheMinuteAndItsDaysStartAtItsMidnight) {
    // No --tz is passed, so the offset expected below also depends on the zone the run settles on
    // by itself.
    const CommandResult r =
        runQuorvale("export --lat 40.71 --lon -74.01 --from 1850-03-01 --days 2 --format json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json days = json::parse(r.out)["places"][0]["days"];
    ASSERT_EQ(days.size(), 2u);
    // With the full offset of -4:56:02 this midnight would be 04:56:02Z. The expected 04:56:00Z
    // uses the offset cut to the minute, so that the local text with its printed -04:56 and the
    // UTC text name the same instant.
    EXPECT_EQ(days[0]["start"],
              json({{"local", "1850-03-01T00:00:00-04:56"}, {"utc", "1850-03-01T04:56:00Z"}}));
    // Days meet without a gap or an overlap: the end of one is the start of the next.
    EXPECT_EQ(days[0]["end"], days[1]["start"]);
    for (const json& day : days) {
        for (const auto& [kind, times] : day["events"].items()) {
            for (const json& time : times) {
                const std::string local = time["local"];
                EXPECT_EQ(local.substr(0, 10), day["date"]) << kind << " " << local;
                // Date, 'T' and a time to the second take 19 characters, so what follows from
                // there is the offset alone.
                EXPECT_EQ(local.substr(19), "-04:56") << kind;
            }
        }
    }
    const CommandResult table = runQuorvale(
        "export --lat 40.71 --lon -74.01 --from 1850-03-01 --days 1 --format csv --rows periods");
    EXPECT_EQ(table.out.find("-04:56:02"), std::string::npos) << table.out;
}

// JSON to the second always, beside the instant in UTC; CSV with --seconds;
// the table keeps minutes.
TEST(ExportDays, SecondsWhereAMachineReadsThem) {
    const std::string chicago = "export --city Chicago --from 2027-05-01 --days 1";
    const CommandResult r = runQuorvale(chicago + " --format json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json day = json::parse(r.out)["places"][0]["days"][0];
    // The two texts are one instant: 14:01:11Z less five hours is 09:01:11. The value is a list
    // even for one event, as a day can have none or several of a kind.
    EXPECT_EQ(
        day["events"]["moon_overhead"],
        json::array({{{"local", "2027-05-01T09:01:11-05:00"}, {"utc", "2027-05-01T14:01:11Z"}}}));
    const CommandResult seconds = runQuorvale(chicago + " --format csv --seconds");
    EXPECT_NE(seconds.out.find(",2027-05-01T09:01:11-05:00,"), std::string::npos) << seconds.out;
    const CommandResult minutes = runQuorvale(chicago + " --format csv");
    EXPECT_NE(minutes.out.find(",2027-05-01T09:01-05:00,"), std::string::npos) << minutes.out;
    const CommandResult periods = runQuorvale(chicago + " --format csv --rows periods --seconds");
    // A period's peak is a whole minute even with --seconds: it reads 09:01:00 where the event
    // itself reads 09:01:11. Code that compares periods with events has to allow for this.
    EXPECT_NE(periods.out.find(",2027-05-01T09:01:00-05:00,"), std::string::npos) << periods.out;

    // These are the formats that refuse --seconds, JSON among them although its times already
    // carry seconds. The refusal has status 2, the same words for each format, and nothing on
    // standard output.
    for (const char* format : {"table", "ics", "html", "json"}) {
        const CommandResult refused = runQuorvale(chicago + " --seconds --format " + format);
        EXPECT_EQ(refused.status, 2) << format;
        EXPECT_EQ(refused.err,
                  "quorvale: --seconds gives CSV's times to the second; add --format csv or "
                  "leave --seconds out\n")
            << format;
        EXPECT_TRUE(refused.out.empty()) << format;
    }
}

// The days of a year at Chicago as CSV rows, each a map of column to field
// (no field of these rows is quoted but the place's name, which comes first).
std::vector<std::vector<std::string>> chicagoYear(std::vector<std::string>& header) {
    // The caller passes an empty header: the first line read fills it and the rest become rows.
    // With a header already filled, the title line would be returned as a row of data.
    const CommandResult r =
        runQuorvale("export --city Chicago --from 2027-01-01 --days 365 --format csv");
    // An EXPECT and not an ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns one. Callers therefore check the rows they get.
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> rows;
    for (std::string line : linesOf(r.out)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t quoted = line.find("\"Chicago, IL, US\"");
        // The quoted name has commas inside it that the plain split below would cut at, shifting
        // the columns after it. The 17 is its length with both quotes: 15 characters and 2.
        if (quoted != std::string::npos) line.replace(quoted, 17, "Chicago");
        std::vector<std::string> fields;
        std::istringstream in(line);
        // An empty field between two commas is kept, so positions agree with the header's. An
        // empty field after the last comma is not, so such a row is one field shorter than the
        // header.
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        if (header.empty()) {
            header = fields;
        } else {
            rows.push_back(fields);
        }
    }
    return rows;
}

// A missing column is recorded as a failure and 0 is returned, so the caller goes on with an index
// that is valid for a non-empty row, and the test fails all the same.
std::size_t columnOf(const std::vector<std::string>& header, const std::string& name) {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    ADD_FAILURE() << "no column " << name;
    return 0;
}

// The legend: EX from 0.90, VG from 0.75, GD from 0.60; a label follows
// the score as printed (0.746 prints 0.75 and is VG).
TEST(ExportDays, EveryLabelAgreesWithItsPrintedScore) {
    std::vector<std::string> header;
    const auto rows = chicagoYear(header);
    ASSERT_EQ(rows.size(), 365u);
    const std::size_t score = columnOf(header, "rating"), label = columnOf(header, "label");
    for (const auto& row : rows) {
        // The score is read back from the printed text, since the label must follow the rounded
        // figure. An empty rating would make std::stod throw, so this holds for a year with a
        // rating on each day.
        const double printed = std::stod(row.at(score));
        const char* legend = printed >= 0.90   ? "EX"
                             : printed >= 0.75 ? "VG"
                             : printed >= 0.60 ? "GD"
                                               : "FR";
        EXPECT_EQ(row.at(label), legend) << row.at(0) << " " << row.at(score);
    }
}

// Chicago 2027 has 12 or 13 of each principal phase, each named on one day.
TEST(ExportDays, PrincipalPhasesNameOneDayEach) {
    std::vector<std::string> header;
    const auto rows = chicagoYear(header);
    const std::size_t phase = columnOf(header, "phase");
    std::map<std::string, int> days;
    // A year has about 12.4 lunations of 29.53 days. A phase named on two days each time would
    // count 24 or more and go over the bound of 13.
    for (const auto& row : rows) ++days[row.at(phase)];
    for (const char* name : {"New Moon", "First Quarter", "Full Moon", "Last Quarter"}) {
        EXPECT_GE(days[name], 12) << name;
        EXPECT_LE(days[name], 13) << name;
    }
    // Reading days[name] above adds a missing name with a count of 0, but its lower bound has
    // failed by then. Eight means four other phase names beside the four principal ones.
    EXPECT_EQ(days.size(), 8u);
}

// Each zone's span holds the one date its clock skipped when it crossed the
// date line (or, at Manila, left the Americas' side of it).
TEST(ExportDays, ADateTheClockSkippedIsADayWithNothingInIt) {
    struct Skip {
        const char* where;
        const char* from;
        const char* skipped;
    };
    // Each request starts two days before the skipped date, so the five days have two ordinary
    // days on either side of it.
    const Skip skips[] = {
        {"--lat -13.83 --lon -171.76 --tz Pacific/Apia", "2011-12-28", "2011-12-30"},
        {"--lat 1.87 --lon -157.40 --tz Pacific/Kiritimati", "1994-12-29", "1994-12-31"},
        {"--lat 9.19 --lon 167.41 --tz Pacific/Kwajalein", "1993-08-19", "1993-08-21"},
        {"--lat 14.60 --lon 120.98 --tz Asia/Manila", "1844-12-29", "1844-12-31"},
    };
    for (const Skip& skip : skips) {
        // The text ends in "--format " so that the one request serves all five formats, each
        // adding its own name.
        const std::string request =
            std::string("export ") + skip.where + " --days 5 --from " + skip.from + " --format ";
        const CommandResult r = runQuorvale(request + "json");
        ASSERT_EQ(r.status, 0) << skip.where << "\n" << r.err;
        const json days = json::parse(r.out)["places"][0]["days"];
        ASSERT_EQ(days.size(), 5u) << skip.where;
        int skipped = 0;
        for (const json& day : days) {
            if (day["date"] != skip.skipped) {
                EXPECT_EQ(day["skipped"], false) << skip.where;
                // These places are in the tropics, where the sun rises on each day, so an empty
                // list on an ordinary day would mean that events were lost or put on the wrong
                // day.
                EXPECT_FALSE(day["events"]["sunrise"].empty()) << skip.where << day["date"];
                continue;
            }
            ++skipped;
            EXPECT_EQ(day["skipped"], true);
            // A skipped date has no length. It still has a start and an end, so the days around it
            // go on meeting at one instant.
            EXPECT_EQ(day["start"], day["end"]);
            for (const auto& [kind, times] : day["events"].items())
                EXPECT_TRUE(times.empty()) << skip.where << " " << kind;
            EXPECT_TRUE(day["periods"].empty() && day["phases"].empty());
            // Null and not 0: a score of zero would read as a very poor day instead of a day that
            // did not exist.
            EXPECT_TRUE(day["rating"].is_null());
        }
        // Without this count the test would pass if the skipped date were left out of the days and
        // another stood in its place.
        EXPECT_EQ(skipped, 1) << skip.where;

        const CommandResult table = runQuorvale(request + "table");
        EXPECT_NE(lineStarting(table.out, skip.skipped).find(" skipped "), std::string::npos)
            << table.out;
        const CommandResult csv = runQuorvale(request + "csv");
        const std::string row = lineStarting(csv.out, skip.skipped);
        // The ten characters are two commas, the seven letters of "skipped" and the '\r' of the
        // row's CRLF ending. The two commas together show that the field before the last is empty.
        EXPECT_EQ(row.substr(row.size() - 10), ",,skipped\r") << csv.out;  // no rating
        std::string compact = skip.skipped;
        // The calendar's UIDs begin with the date without hyphens, so 2011-12-30 is looked for as
        // 20111230. No entry may start with it, as the day has no periods.
        std::erase(compact, '-');
        const CommandResult ics = runQuorvale(request + "ics");
        EXPECT_EQ(ics.status, 0);
        EXPECT_EQ(ics.out.find("UID:" + compact), std::string::npos) << skip.where;
        const CommandResult html = runQuorvale(request + "html");
        EXPECT_NE(html.out.find(std::string("<a class=\"c sk\" href=\"#d0-") + skip.skipped),
                  std::string::npos)
            << skip.where;
    }
}

// A clock the engine cannot group days by: its days run backwards.
class BackwardsZone : public events::TimeZone {
  public:
    std::string name() const override { return "Backwards"; }
    events::ZoneOffset offsetAt(events::UtSeconds) const override { return {0, "BCK"}; }
    events::UtSeconds startOfDay(const events::LocalDate& date) const override {
        // The sign is what breaks it: each later date starts 86400 seconds before the one ahead of
        // it, so a day's end would come before its start.
        return 2e9 - events::dayOf(date) * 86400.0;
    }
};

// A place that cannot be made stops the run: before any output when it is
// the first, else after the places before it, saying so.
TEST(ExportDays, AFailedPlaceNeverLeavesAHalfDocumentUnsaid) {
    exporting::ExportPlan plan;
    plan.request.format = exporting::Format::json;
    plan.request.from = events::dateOf(2027, 5, 1);
    plan.request.to = events::dateOf(2027, 5, 2);
    // Both places have the same coordinates, so a difference in how they end can come from their
    // zones alone.
    plan.request.places = {{"Good", 41.85, -87.65, "UTC"}, {"Bad", 41.85, -87.65, "Backwards"}};
    // The pointer's ownership passes from release() to the shared_ptr, which the plans below then
    // share.
    const auto good =
        std::shared_ptr<const events::TimeZone>(events::fixedTimeZone("UTC", 0, "UTC").release());
    const auto bad = std::make_shared<BackwardsZone>();
    const exporting::DocumentInfo info = exporting::documentInfoFor(plan.request);

    // Zones go with places by position, not by name: here the place called "Good" gets the
    // backwards zone and fails first.
    plan.zones = {bad, good};
    std::ostringstream first;
    const exporting::RunEnd failedFirst = exporting::writeExport(first, plan, info, {});
    EXPECT_FALSE(failedFirst.done);
    // The begun flag tells the caller whether output has already gone out. Here it has not, and
    // the stream must be empty, without even the opening of the JSON document.
    EXPECT_FALSE(failedFirst.begun);
    EXPECT_EQ(first.str(), "");

    plan.zones = {good, bad};
    std::ostringstream second;
    const exporting::RunEnd failedSecond = exporting::writeExport(second, plan, info, {});
    EXPECT_FALSE(failedSecond.done);
    EXPECT_TRUE(failedSecond.begun);
    // The reason starts with the name of the place that failed, so a user with several places
    // knows which one it was.
    EXPECT_EQ(failedSecond.whyNot.rfind("Bad: ", 0), 0u) << failedSecond.whyNot;
    EXPECT_NE(second.str().find("\"Good\""), std::string::npos);

    // The same plan with a working zone for both places runs to its end and parses as JSON, which
    // ties the two failures above to the zone.
    plan.zones = {good, good};
    std::ostringstream whole;
    EXPECT_TRUE(exporting::writeExport(whole, plan, info, {}).done);
    EXPECT_NO_THROW({
        const json parsed = json::parse(whole.str());
        EXPECT_TRUE(parsed.is_object());
    });
}

// "2027-05-01T14:01:11Z" as UT seconds.
long long utcSeconds(const std::string& text) {
    // A tm counts years from 1900 and months from 0, hence the two subtractions below.
    std::tm t{};
    t.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    t.tm_mon = std::stoi(text.substr(5, 2)) - 1;
    t.tm_mday = std::stoi(text.substr(8, 2));
    t.tm_hour = std::stoi(text.substr(11, 2));
    t.tm_min = std::stoi(text.substr(14, 2));
    // A text to the minute, such as "2027-05-01T14:01Z", is 17 characters long and has no seconds
    // to read; they count as 0.
    t.tm_sec = text.size() > 17 ? std::stoi(text.substr(17, 2)) : 0;
    // timegm reads the fields as UTC. mktime would read them in the time zone of the machine that
    // runs the test.
    return static_cast<long long>(timegm(&t));
}

// "2027-05-01T09:01:11-05:00" or "09:01": the seconds of the local day.
int localSecondsOfDay(const std::string& text) {
    // The hour is at 11 after a date and 'T', or at 0 in a bare "09:01". Seconds are there if a
    // colon follows the minutes; in "09:01-05:00" a sign does. So 09:01:11 gives 32400 + 60 + 11 =
    // 32471.
    const std::size_t at = text.size() > 5 ? 11 : 0;
    const bool seconds = text.size() > 5 && text[at + 5] == ':';
    return std::stoi(text.substr(at, 2)) * 3600 + std::stoi(text.substr(at + 3, 2)) * 60 +
           (seconds ? std::stoi(text.substr(at + 6, 2)) : 0);
}

// The non-empty parts of text between runs of at least `least` separators.
std::vector<std::string> splitOn(const std::string& text, char separator, std::size_t least = 1) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    // Fewer than `least` separators in a row stay inside a part: with two spaces as the least,
    // "2027-05-01  09:01 21:20" gives two parts, the second holding both times. Empty fields
    // vanish, so positions in a CSV row with gaps shift and its first field is the one to rely on.
    while (from < text.size()) {
        std::size_t at = text.find(std::string(least, separator), from);
        if (at == std::string::npos) at = text.size();
        if (at > from) parts.push_back(text.substr(from, at - from));
        from = at;
        while (from < text.size() && text[from] == separator) ++from;
    }
    return parts;
}

// A minute shown for an instant known to the second: rounded, or (in the
// last half minute of its date) 23:59, the minute it lies in.
bool minuteShows(int shownSeconds, int exactSeconds) {
    // 86340 is 23:59:00. An instant of 23:59:45 is 45 seconds away from it and would fail the
    // plain rule below, yet must pass here. The 31 is half a minute and one second more for an
    // exact time itself given in whole seconds.
    if (shownSeconds == 86340) return exactSeconds >= 86340 - 31 && exactSeconds < 86400;
    return shownSeconds >= exactSeconds - 31 && shownSeconds <= exactSeconds + 31;
}

// The order is that of the table's event columns, since the k-th key is compared with the k-th
// event cell. The CSV check compares times without regard to order and does not depend on it.
const char* const eventKeys[] = {"moon_overhead", "moon_underfoot", "moonrise",
                                 "moonset",       "sunrise",        "sunset"};

// The document of one place in one format, written in this process: the
// engine runs once a place for every format.
struct YearAt {
    exporting::Request request;
    exporting::PlaceRecord record;

    std::string in(exporting::Format format, bool seconds = false) const {
        // Works on a copy, so that asking for one format leaves the request as it was for the
        // next.
        exporting::Request asked = request;
        asked.format = format;
        asked.seconds = seconds;
        asked.columns = exporting::TableColumns::events;  // a column an event kind
        exporting::DocumentInfo info = exporting::documentInfoFor(asked);
        std::ostringstream out;
        exporting::writeDocument(out, exporting::formatEntry(format).writer, info, {record});
        return out.str();
    }
};

YearAt yearAt(double latitudeDeg, double longitudeDeg, const std::string& zoneName) {
    YearAt year;
    year.request.from = events::dateOf(2027, 1, 1);
    year.request.to = events::dateOf(2027, 12, 31);
    year.request.places = {{zoneName, latitudeDeg, longitudeDeg, zoneName}};
    const std::shared_ptr<const events::TimeZone> zone = zones::systemTimeZone(zoneName);
    EXPECT_NE(zone, nullptr) << zoneName;
    // After a failed lookup or build the record keeps no days, and the caller's check for 365 days
    // stops the test there.
    if (!zone) return year;
    exporting::PlaceBuild build =
        exporting::buildAccuratePlace(year.request, year.request.places[0], zone);
    EXPECT_TRUE(build.record) << zoneName << ": " << build.whyNot;
    if (build.record) year.record = std::move(*build.record);
    return year;
}

// A year at places around the date line, in zones of odd quarter hours and
// across daylight changes (Havana's at midnight, Lord Howe's of half an hour),
// through every format: every event lies, by its exact time, inside the day
// whose row shows it, and every format shows it on that row.
TEST(ExportDays, AYearAtEightPlacesShowsEveryEventOnItsOwnDay) {
    using exporting::Format;
    struct At {
        double latitudeDeg, longitudeDeg;
        const char* zone;
    };
    const At places[] = {
        {-13.83, -171.76, "Pacific/Apia"},       {-14.28, -170.70, "Pacific/Pago_Pago"},
        {1.87, -157.40, "Pacific/Kiritimati"},   {-43.95, -176.56, "Pacific/Chatham"},
        {-31.55, 159.08, "Australia/Lord_Howe"}, {27.72, 85.32, "Asia/Kathmandu"},
        {23.13, -82.38, "America/Havana"},       {64.84, -147.72, "America/Anchorage"},
    };
    for (const At& at : places) {
        const YearAt year = yearAt(at.latitudeDeg, at.longitudeDeg, at.zone);
        const std::string where = at.zone;
        ASSERT_EQ(year.record.days.size(), 365u) << where;
        const json days = json::parse(year.in(Format::json))["places"][0]["days"];
        ASSERT_EQ(days.size(), 365u);
        std::map<std::string, json> byDate;
        // Pairs of a day's date and a peak's instant, gathered from the JSON and compared as a
        // whole with those read from the calendar.
        std::set<std::pair<std::string, long long>> peaks;
        for (const json& day : days) {
            const std::string date = day["date"];
            byDate[date] = day;
            const long long start = utcSeconds(day["start"]["utc"]);
            const long long end = utcSeconds(day["end"]["utc"]);
            for (const auto& [kind, times] : day["events"].items()) {
                for (const json& time : times) {
                    const long long instant = utcSeconds(time["utc"]);
                    // The start belongs to the day and the end does not, so an event exactly at
                    // midnight counts for the day that begins then and for no other.
                    EXPECT_TRUE(instant >= start && instant < end) << where << " " << date << kind;
                    EXPECT_EQ(time["local"].get<std::string>().substr(0, 10), date)
                        << where << " " << kind;
                }
            }
            for (const json& period : day["periods"]) {
                const long long peak = utcSeconds(period["peak"]["utc"]);
                EXPECT_TRUE(peak >= start && peak < end) << where << " " << date;
                EXPECT_EQ(period["peak"]["local"].get<std::string>().substr(0, 10), date);
                peaks.insert({date, peak});
            }
        }

        // CSV with seconds: the JSON's times; CSV to the minute and the
        // table: the same events on the same rows.
        const std::vector<std::string> secondRows = linesOf(year.in(Format::csv, true));
        const std::vector<std::string> minuteRows = linesOf(year.in(Format::csv));
        ASSERT_EQ(secondRows.size(), 366u) << where;
        ASSERT_EQ(minuteRows.size(), 366u) << where;
        int tableRows = 0;
        for (const std::string& line : linesOf(year.in(Format::table))) {
            // Rows of days are known by the hyphens of a date at 4 and 7; titles and other text
            // are passed over. The length is tested first so that both positions exist.
            if (line.size() < 10 || line[4] != '-' || line[7] != '-') continue;
            ++tableRows;
            // Columns are two or more spaces apart, while the times within a cell are one space
            // apart. The date is cell 0 and the six event cells start at 2.
            const std::vector<std::string> cells = splitOn(line, ' ', 2);
            const json& day = byDate.at(cells.at(0));
            for (std::size_t k = 0; k < 6; ++k) {
                std::vector<std::string> shown;
                for (std::string token : splitOn(cells.at(2 + k), ' ')) {
                    if (token.back() == '*') token.pop_back();
                    // A mark at the end of a time is dropped, and a word without a colon is no
                    // time, so a cell that shows no event counts as zero.
                    if (token.find(':') != std::string::npos) shown.push_back(token);
                }
                const json& exact = day["events"][eventKeys[k]];
                // The counts must agree before the loop below pairs the times by position, or it
                // would read past the shorter list.
                ASSERT_EQ(shown.size(), exact.size()) << where << " " << line;
                for (std::size_t i = 0; i < shown.size(); ++i)
                    EXPECT_TRUE(minuteShows(localSecondsOfDay(shown[i]),
                                            localSecondsOfDay(exact[i]["local"])))
                        << where << " " << line;
            }
        }
        EXPECT_EQ(tableRows, 365) << where;
        for (std::size_t row = 1; row < secondRows.size(); ++row) {
            const std::vector<std::string> a = splitOn(secondRows[row], ',');
            const std::vector<std::string> b = splitOn(minuteRows[row], ',');
            const json& day = byDate.at(a.at(0));
            std::vector<std::string> fromJson;
            for (const char* key : eventKeys)
                for (const json& time : day["events"][key]) fromJson.push_back(time["local"]);
            std::vector<std::string> withSeconds, withMinutes;
            for (const std::string& field : a)
                for (const std::string& t : splitOn(field, ' '))
                    if (t.size() == 25 && t[10] == 'T') withSeconds.push_back(t);
            for (const std::string& field : b)
                for (const std::string& t : splitOn(field, ' '))
                    if (t.size() == 22 && t[10] == 'T') withMinutes.push_back(t);
            // A multiset, because the order of the CSV's columns does not matter here but a time
            // that is missing or given twice does.
            std::multiset<std::string> expected(fromJson.begin(), fromJson.end());
            EXPECT_EQ(std::multiset<std::string>(withSeconds.begin(), withSeconds.end()), expected)
                << where << " " << secondRows[row];
            ASSERT_EQ(withMinutes.size(), withSeconds.size()) << minuteRows[row];
            for (std::size_t i = 0; i < withMinutes.size(); ++i) {
                EXPECT_EQ(withMinutes[i].substr(0, 10), a.at(0)) << minuteRows[row];
                EXPECT_TRUE(minuteShows(localSecondsOfDay(withMinutes[i]),
                                        localSecondsOfDay(withSeconds[i])))
                    << minuteRows[row];
            }
        }

        // The calendar: each period under its day's UID date, its peak the JSON's.
        std::set<std::pair<std::string, long long>> calendarPeaks;
        // The date and start carry over from line to line, so this reading needs UID and DTSTART
        // to come before SUMMARY in each entry.
        std::string date;
        long long start = 0;
        for (std::string line : linesOf(year.in(Format::ics))) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("UID:", 0) == 0)
                date = line.substr(4, 4) + "-" + line.substr(8, 2) + "-" + line.substr(10, 2);
            if (line.rfind("DTSTART:", 0) == 0) {
                const std::string t = line.substr(8);
                // Puts the hyphens and colons back for utcSeconds: 20270501T140100Z becomes
                // 2027-05-01T14:01:00, and the missing 'Z' makes no difference to it.
                start =
                    utcSeconds(t.substr(0, 4) + "-" + t.substr(4, 2) + "-" + t.substr(6, 2) + "T" +
                               t.substr(9, 2) + ":" + t.substr(11, 2) + ":" + t.substr(13, 2));
            }
            // The calendar gives no peak, so it is taken as the middle of the window: one hour
            // after the start for a major period, half an hour for the others. A major one from
            // 22:59 peaks at 23:59.
            if (line.rfind("SUMMARY:", 0) == 0)
                calendarPeaks.insert(
                    {date, start + (line.find("Major") != std::string::npos ? 3600 : 1800)});
        }
        EXPECT_EQ(calendarPeaks, peaks) << where;

        // The page: in each day's section the events carry that day's date.
        const std::string html = year.in(Format::html);
        const std::string opening = "<section class=\"d\" id=\"d0-";
        int sections = 0;
        for (std::size_t at = html.find(opening); at != std::string::npos;
             at = html.find(opening, at + 1)) {
            ++sections;
            const std::string day = html.substr(at + opening.size(), 10);
            const std::string body = html.substr(at, html.find("</section>", at) - at);
            // The sun's two names lack their first letter so that both "Sunrise" and "sunrise"
            // match. "unset" does not match "moonset", which has an 'o' before the 'n'.
            for (const char* name :
                 {"moon overhead", "moon underfoot", "moonrise", "moonset", "unrise", "unset"}) {
                const std::string shown = std::string(name) + " <time datetime=\"";
                for (std::size_t e = body.find(shown); e != std::string::npos;
                     e = body.find(shown, e + 1))
                    EXPECT_EQ(body.substr(e + shown.size(), 10), day) << where << " " << name;
            }
        }
        EXPECT_EQ(sections, 365) << where;
    }
}

}  // namespace
}  // namespace quorvale::testing

namespace quorvale::testing {
namespace {

// A long span is computed and written a year at a time: every format gives
// the same bytes as the place built and written whole, two places too.
TEST(ExportDays, AYearAtATimeIsTheSameAsTheWhole) {
    exporting::ExportPlan plan;
    plan.request.from = events::dateOf(2026, 11, 20);
    plan.request.to = events::dateOf(2029, 2, 10);  // three years' boundaries inside
    plan.request.places = {{"Chicago", 41.85, -87.65, "America/Chicago"},
                           {"Hobart", -42.88, 147.33, "Australia/Hobart"}};
    // Zones are added in the order of the places, as the two lists are matched by index.
    for (const exporting::RequestPlace& place : plan.request.places)
        plan.zones.push_back(zones::systemTimeZone(place.zone));
    for (const exporting::FormatEntry& format : exporting::formatTable()) {
        if (format.format == exporting::Format::html) continue;  // the page takes its days at once
        plan.request.format = format.format;
        exporting::DocumentInfo info = exporting::documentInfoFor(plan.request);
        // Both ways of writing get this same info, so a difference in the bytes can come only from
        // how the days are computed and put together.
        info.severalPlaces = true;
        std::ostringstream streamed;
        ASSERT_TRUE(exporting::writeExport(streamed, plan, info, {}).done);
        std::vector<exporting::PlaceRecord> whole;
        for (std::size_t i = 0; i < plan.request.places.size(); ++i)
            whole.push_back(*exporting::buildPlace(plan, i).record);
        std::ostringstream reference;
        exporting::writeDocument(reference, format.writer, info, whole);
        // Compared with == inside EXPECT_TRUE, a mismatch prints the format's name and not two
        // documents of more than two years each.
        EXPECT_TRUE(streamed.str() == reference.str()) << format.name;
    }
}

}  // namespace
}  // namespace quorvale::testing
