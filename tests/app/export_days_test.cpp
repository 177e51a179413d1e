// The days of `quorvale export` on real clocks: every time shown on the date
// of its own instant, days a zone skipped, local mean time.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "export/export_run.h"
#include "support/run_command.h"

namespace quorvale::testing {
namespace {

using nlohmann::json;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string lineStarting(const std::string& text, const std::string& start) {
    for (const std::string& line : linesOf(text))
        if (line.rfind(start, 0) == 0) return line;
    return {};
}

// Overhead at Fairbanks at 23:59:31 on 17 May 2027; moonset at Chicago at
// 23:59:3x on 12 February 2027.
TEST(ExportDays, ATimeInTheLastHalfMinuteStaysOnItsDate) {
    const std::string fairbanks =
        "export --lat 64.84 --lon -147.72 --tz America/Anchorage --from 2027-05-16 --days 3";
    const CommandResult table = runQuorvale(fairbanks + " --format table");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_NE(lineStarting(table.out, "2027-05-17").find("  23:59*  "), std::string::npos)
        << table.out;
    const CommandResult csv = runQuorvale(fairbanks + " --format csv");
    EXPECT_NE(lineStarting(csv.out, "2027-05-17").find(",2027-05-17T23:59-08:00,"),
              std::string::npos)
        << csv.out;
    const CommandResult periods = runQuorvale(fairbanks + " --format csv --rows periods");
    EXPECT_NE(periods.out.find("2027-05-17,major,moon overhead,2027-05-17T22:59-08:00,"
                               "2027-05-17T23:59-08:00,2027-05-18T00:59-08:00,"),
              std::string::npos)
        << periods.out;

    const CommandResult chicago =
        runQuorvale("export --city Chicago --from 2027-02-11 --days 4 --format table");
    ASSERT_EQ(chicago.status, 0) << chicago.err;
    const std::string twelfth = lineStarting(chicago.out, "2027-02-12");
    EXPECT_NE(twelfth.find(" 23:59"), std::string::npos) << chicago.out;
    EXPECT_EQ(twelfth.find("00:00"), std::string::npos) << chicago.out;
}

// New York kept local mean time, -4:56:02, until 1883.
TEST(ExportDays, LocalMeanTimeReadsToTheMinuteAndItsDaysStartAtItsMidnight) {
    const CommandResult r =
        runQuorvale("export --lat 40.71 --lon -74.01 --from 1850-03-01 --days 2 --format json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json days = json::parse(r.out)["places"][0]["days"];
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0]["start"],
              json({{"local", "1850-03-01T00:00:00-04:56"}, {"utc", "1850-03-01T04:56:00Z"}}));
    EXPECT_EQ(days[0]["end"], days[1]["start"]);
    for (const json& day : days) {
        for (const auto& [kind, times] : day["events"].items()) {
            for (const json& time : times) {
                const std::string local = time["local"];
                EXPECT_EQ(local.substr(0, 10), day["date"]) << kind << " " << local;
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
    EXPECT_EQ(
        day["events"]["moon_overhead"],
        json::array({{{"local", "2027-05-01T09:01:11-05:00"}, {"utc", "2027-05-01T14:01:11Z"}}}));
    const CommandResult seconds = runQuorvale(chicago + " --format csv --seconds");
    EXPECT_NE(seconds.out.find(",2027-05-01T09:01:11-05:00,"), std::string::npos) << seconds.out;
    const CommandResult minutes = runQuorvale(chicago + " --format csv");
    EXPECT_NE(minutes.out.find(",2027-05-01T09:01-05:00,"), std::string::npos) << minutes.out;
    const CommandResult periods = runQuorvale(chicago + " --format csv --rows periods --seconds");
    EXPECT_NE(periods.out.find(",2027-05-01T09:01:00-05:00,"), std::string::npos) << periods.out;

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
    const CommandResult r =
        runQuorvale("export --city Chicago --from 2027-01-01 --days 365 --format csv");
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::vector<std::string>> rows;
    for (std::string line : linesOf(r.out)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t quoted = line.find("\"Chicago, IL, US\"");
        if (quoted != std::string::npos) line.replace(quoted, 17, "Chicago");
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');) fields.push_back(field);
        if (header.empty()) {
            header = fields;
        } else {
            rows.push_back(fields);
        }
    }
    return rows;
}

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
    for (const auto& row : rows) ++days[row.at(phase)];
    for (const char* name : {"New Moon", "First Quarter", "Full Moon", "Last Quarter"}) {
        EXPECT_GE(days[name], 12) << name;
        EXPECT_LE(days[name], 13) << name;
    }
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
    const Skip skips[] = {
        {"--lat -13.83 --lon -171.76 --tz Pacific/Apia", "2011-12-28", "2011-12-30"},
        {"--lat 1.87 --lon -157.40 --tz Pacific/Kiritimati", "1994-12-29", "1994-12-31"},
        {"--lat 9.19 --lon 167.41 --tz Pacific/Kwajalein", "1993-08-19", "1993-08-21"},
        {"--lat 14.60 --lon 120.98 --tz Asia/Manila", "1844-12-29", "1844-12-31"},
    };
    for (const Skip& skip : skips) {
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
                EXPECT_FALSE(day["events"]["sunrise"].empty()) << skip.where << day["date"];
                continue;
            }
            ++skipped;
            EXPECT_EQ(day["skipped"], true);
            EXPECT_EQ(day["start"], day["end"]);
            for (const auto& [kind, times] : day["events"].items())
                EXPECT_TRUE(times.empty()) << skip.where << " " << kind;
            EXPECT_TRUE(day["periods"].empty() && day["phases"].empty());
            EXPECT_TRUE(day["rating"].is_null());
        }
        EXPECT_EQ(skipped, 1) << skip.where;

        const CommandResult table = runQuorvale(request + "table");
        EXPECT_NE(lineStarting(table.out, skip.skipped).find(" skipped "), std::string::npos)
            << table.out;
        const CommandResult csv = runQuorvale(request + "csv");
        const std::string row = lineStarting(csv.out, skip.skipped);
        EXPECT_EQ(row.substr(row.size() - 10), ",,skipped\r") << csv.out;  // no rating
        std::string compact = skip.skipped;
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
        return 2e9 - date.day * 86400.0;
    }
};

// A place that cannot be made stops the run: before any output when it is
// the first, else after the places before it, saying so.
TEST(ExportDays, AFailedPlaceNeverLeavesAHalfDocumentUnsaid) {
    exporting::ExportPlan plan;
    plan.request.format = exporting::Format::json;
    plan.request.from = {2027, 5, 1};
    plan.request.to = {2027, 5, 2};
    plan.request.places = {{"Good", 41.85, -87.65, "UTC"}, {"Bad", 41.85, -87.65, "Backwards"}};
    const auto good =
        std::shared_ptr<const events::TimeZone>(events::fixedTimeZone("UTC", 0, "UTC").release());
    const auto bad = std::make_shared<BackwardsZone>();
    const exporting::DocumentInfo info = exporting::documentInfoFor(plan.request);

    plan.zones = {bad, good};
    std::ostringstream first;
    const exporting::RunEnd failedFirst = exporting::writeExport(first, plan, info, {});
    EXPECT_FALSE(failedFirst.done);
    EXPECT_FALSE(failedFirst.begun);
    EXPECT_EQ(first.str(), "");

    plan.zones = {good, bad};
    std::ostringstream second;
    const exporting::RunEnd failedSecond = exporting::writeExport(second, plan, info, {});
    EXPECT_FALSE(failedSecond.done);
    EXPECT_TRUE(failedSecond.begun);
    EXPECT_EQ(failedSecond.whyNot.rfind("Bad: ", 0), 0u) << failedSecond.whyNot;
    EXPECT_NE(second.str().find("\"Good\""), std::string::npos);

    plan.zones = {good, good};
    std::ostringstream whole;
    EXPECT_TRUE(exporting::writeExport(whole, plan, info, {}).done);
    EXPECT_NO_THROW((void)json::parse(whole.str()));
}

}  // namespace
}  // namespace quorvale::testing
