// `quorvale export --tides` as a user runs it: each format read back by its
// own reader holds the tides `quorvale tides` gives for the same days; a
// place without a station is said once and goes without; the page drawn by
// headless Chromium shows the tide curve.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tides/read_tides.h"

namespace quorvale::testing {
namespace {

using nlohmann::json;

json readTides(const std::string& mode, const std::string& file) {
    return testing::readTidesWith(mode, file);
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

double utcSeconds(const std::string& iso) {  // "2027-05-01T19:22:41Z"
    std::tm tm{};
    ::strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
    return double(::timegm(&tm));
}

// One extreme of `quorvale tides --format json`, as the export should show it.
struct Tide {
    std::string date;   // "2027-05-01"
    std::string local;  // "2027-05-01T14:22:41-04:00"
    std::string clock;  // "14:22": the minute nearest
    bool high = false;
    double height = 0;  // in the place's unit, to 0.01 ft or 0.001 m
    double utc = 0;
};

std::vector<Tide> tidesOf(const json& document) {
    std::vector<Tide> all;
    for (const json& day : document["days"]) {
        for (const json& e : day["extremes"]) {
            const std::string local = e["local"];
            int hour = std::stoi(local.substr(11, 2)), minute = std::stoi(local.substr(14, 2));
            if (std::stoi(local.substr(17, 2)) >= 30 && !(hour == 23 && minute == 59)) ++minute;
            if (minute == 60) minute = 0, ++hour;
            char clock[8];
            std::snprintf(clock, sizeof clock, "%02d:%02d", hour, minute);
            all.push_back({day["date"], local, clock, e["tide"] == "high",
                           e["height"].get<double>(), utcSeconds(e["utc"])});
        }
    }
    return all;
}

// "1.3" from a height to 0.01 ft: the tenth people read.
std::string tenths(double height) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", height);
    return text == std::string("-0.0") ? "0.0" : text;
}

const std::string notice =
    "Tides are astronomical predictions from the station's harmonic constants";
const std::string keyWestWeek = "--city 'Key West' --from 2027-05-01 --days 7";

TEST(ExportTides, KeyWestForAWeekHoldsTheTidesCommandsTidesInEveryFormat) {
    const CommandResult reference = runQuorvale("tides " + keyWestWeek + " --format json");
    ASSERT_EQ(reference.status, 0) << reference.err;
    const json tides = json::parse(reference.out);
    const std::vector<Tide> expected = tidesOf(tides);
    ASSERT_GE(expected.size(), 25u);
    const std::string source = tides["station"]["source"];
    const std::string licence = "licence: " + tides["station"]["licence"].get<std::string>();
    TempDir dir;
    const auto run = [&](const std::string& more) {
        const CommandResult r = runQuorvale("export " + keyWestWeek + " --tides " + more);
        EXPECT_EQ(r.status, 0) << more << ": " << r.err;
        EXPECT_EQ(r.err, "") << more;
        return r;
    };

    // JSON: the station once a place, as the tides command names it; a day's
    // list of highs and lows, the same instants and heights.
    const json document = json::parse(run("--format json").out);
    const json& place = document["places"][0];
    for (const char* key : {"id", "name", "distance_km", "bearing_deg", "source", "licence"})
        EXPECT_EQ(place["tides"]["station"][key], tides["station"][key]) << key;
    EXPECT_EQ(place["tides"]["unit"], "ft");
    EXPECT_EQ(place["tides"]["notice"].get<std::string>().find(notice), 0u);
    std::size_t k = 0;
    ASSERT_EQ(place["days"].size(), 7u);
    for (std::size_t d = 0; d < 7; ++d) {
        EXPECT_EQ(place["days"][d]["tides"], tides["days"][d]["extremes"]) << d;
        k += place["days"][d]["tides"].size();
    }
    EXPECT_EQ(k, expected.size());

    // CSV day rows, by Python's csv: "L 00:49 0.3 ft; H 07:15 1.3 ft" a day,
    // the note on the first row only.
    run("--format csv -o " + dir.file("days.csv"));
    const json days = readTides("csv", dir.file("days.csv"))["rows"];
    ASSERT_EQ(days.size(), 7u);
    std::string shown, wanted;
    for (const json& row : days)
        shown += row["date"].get<std::string>() + " " + row["tides"].get<std::string>() + "\n";
    for (std::size_t i = 0, d = 0; d < 7; ++d) {
        const std::string date = tides["days"][d]["date"];
        std::string line;
        for (; i < expected.size() && expected[i].date == date; ++i)
            line += (line.empty() ? "" : "; ") + std::string(expected[i].high ? "H " : "L ") +
                    expected[i].clock + " " + tenths(expected[i].height) + " ft";
        wanted += date + " " + line + "\n";
    }
    EXPECT_EQ(shown, wanted);
    const std::string note = days[0]["tide_note"];
    EXPECT_EQ(note.find(notice), 0u);
    EXPECT_NE(note.find(source), std::string::npos);
    EXPECT_NE(note.find(licence), std::string::npos);
    for (std::size_t d = 1; d < 7; ++d) EXPECT_EQ(days[d]["tide_note"], "");

    // CSV period rows: a row a high or low beside the day's periods.
    run("--format csv --rows periods -o " + dir.file("periods.csv"));
    std::vector<json> tideRows, periodRows;
    const json periods = readTides("csv", dir.file("periods.csv"));
    for (const json& row : periods["rows"])
        (row["kind"] == "tide" ? tideRows : periodRows).push_back(row);
    EXPECT_GE(periodRows.size(), 7u * 3);
    ASSERT_EQ(tideRows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tideRows[i]["date"], expected[i].date);
        EXPECT_EQ(tideRows[i]["event"], expected[i].high ? "high" : "low");
        EXPECT_EQ(tideRows[i]["peak"].get<std::string>().substr(11, 5), expected[i].clock);
        EXPECT_DOUBLE_EQ(std::stod(tideRows[i]["height"].get<std::string>()), expected[i].height);
        EXPECT_EQ(tideRows[i]["unit"], "ft");
        EXPECT_EQ(tideRows[i]["note"].get<std::string>().empty(), i > 0);
    }

    // The calendar, by python3-icalendar: "High 1.3 ft 07:15" at its instant,
    // beside the periods; the calendar's description says what and whose.
    run("--format ics -o " + dir.file("w.ics"));
    const json calendar = readTides("ics", dir.file("w.ics"));
    EXPECT_TRUE(calendar["errors"].empty()) << calendar["errors"];
    std::vector<json> tideEvents;
    for (const json& event : calendar["events"]) {
        const std::string summary = event["summary"];
        if (summary.rfind("High ", 0) == 0 || summary.rfind("Low ", 0) == 0)
            tideEvents.push_back(event);
    }
    EXPECT_GT(calendar["events"].size(), tideEvents.size());
    ASSERT_EQ(tideEvents.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(tideEvents[i]["summary"], std::string(expected[i].high ? "High " : "Low ") +
                                                tenths(expected[i].height) + " ft " +
                                                expected[i].clock);
        EXPECT_EQ(tideEvents[i]["start"].get<double>(), expected[i].utc);
        EXPECT_FALSE(tideEvents[i]["has_end"].get<bool>());
    }
    const std::string description = calendar["description"];
    EXPECT_EQ(description.find(notice), 0u);
    EXPECT_NE(description.find(licence), std::string::npos);

    // The page, by Python's html.parser: the station in the head, and in each
    // day's section a tide curve with its highs and lows marked and listed.
    run("-o " + dir.file("w.html"));
    const std::string html = dir.read("w.html");
    const json page = readTides("html", dir.file("w.html"));
    EXPECT_TRUE(page["unclosed"].empty()) << page["unclosed"];
    const std::string header = page["header"];
    EXPECT_NE(header.find(notice), std::string::npos);
    EXPECT_NE(header.find("Key West, Florida (noaa/8724580)"), std::string::npos);
    EXPECT_NE(header.find(licence), std::string::npos);
    k = 0;
    std::size_t daySections = 0;
    for (const json& day : page["days"]) {
        if (day["class"] != "d") continue;
        ++daySections;
        EXPECT_EQ(day["svgs"], 2) << day["id"];  // the rating's, then the tide's
        EXPECT_EQ(day["curves"], 1) << day["id"];
        EXPECT_EQ(day["marks"], day["items"].size()) << day["id"];
        // The curve spans the day, 26 to 314 across, and each mark sits on it:
        // a high at its top, a low at its bottom, within a quarter of its stroke.
        const json& points = day["points"];
        ASSERT_GE(points.size(), 90u) << day["id"];
        EXPECT_NEAR(points[0][0].get<double>(), 26, 1e-9);
        EXPECT_NEAR(points.back()[0].get<double>(), 314, 1e-6);
        for (const json& mark : day["at"]) {
            const double cx = mark[0], cy = mark[1];
            for (std::size_t i = 1; i < points.size(); ++i) {
                const double x0 = points[i - 1][0], x1 = points[i][0];
                if (cx < x0 || cx > x1) continue;
                const double y0 = points[i - 1][1], y1 = points[i][1];
                EXPECT_NEAR(y0 + (y1 - y0) * (cx - x0) / (x1 - x0), cy, 0.3) << day["id"];
            }
        }
        for (const json& item : day["items"]) {
            ASSERT_LT(k, expected.size());
            EXPECT_EQ(item["datetime"].get<std::string>().substr(0, 16),
                      expected[k].date + "T" + expected[k].clock);
            EXPECT_EQ(item["class"], expected[k].high ? "high" : "low");
            EXPECT_DOUBLE_EQ(std::stod(item["value"].get<std::string>()), expected[k].height);
            ++k;
        }
    }
    EXPECT_EQ(daySections, 7u);
    EXPECT_EQ(k, expected.size());

    // Each says the notice once: the page and the calendar in their heads,
    // the CSV and JSON once for the one place.
    for (const std::string& text : {html, dir.read("days.csv"), dir.read("periods.csv")})
        EXPECT_EQ(countOf(text, notice), 1u);
    EXPECT_EQ(countOf(document.dump(), notice), 1u);

    // The table: a column of the day's tides, the notice and the station after.
    const CommandResult table = run("--format table");
    EXPECT_NE(table.out.find(days[0]["tides"].get<std::string>()), std::string::npos);
    EXPECT_EQ(countOf(table.out, notice), 1u);
    EXPECT_NE(table.out.find(licence), std::string::npos);
}

TEST(ExportTides, APlaceWithoutAStationIsSaidOnceAndTheOthersKeepTheirTides) {
    const std::string days = " --from 2027-05-01 --days 2";
    const json keyWest =
        json::parse(runQuorvale("tides --city 'Key West'" + days + " --format json").out);
    const CommandResult r =
        runQuorvale("export --city Bemidji --city 'Key West' --tides --format json" + days);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(countOf(r.err, "\n"), 1u) << r.err;
    EXPECT_EQ(r.err.rfind("quorvale: no tide station within 50 km of Bemidji, MN, US; the "
                          "nearest is ",
                          0),
              0u)
        << r.err;
    const json places = json::parse(r.out)["places"];
    ASSERT_EQ(places.size(), 2u);
    EXPECT_FALSE(places[0].contains("tides"));
    EXPECT_FALSE(places[0]["days"][0].contains("tides"));
    EXPECT_EQ(places[1]["tides"]["station"]["id"], "noaa/8724580");
    for (std::size_t d = 0; d < 2; ++d)
        EXPECT_EQ(places[1]["days"][d]["tides"], keyWest["days"][d]["extremes"]);

    // The CSV of both: the inland place's tide fields stay empty.
    TempDir dir;
    ASSERT_EQ(runQuorvale("export --city Bemidji --city 'Key West' --tides" + days + " -o " +
                          dir.file("b.csv"))
                  .status,
              0);
    const json rows = readTides("csv", dir.file("b.csv"))["rows"];
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]["tides"], "");
    EXPECT_EQ(rows[0]["tide_note"], "");
    EXPECT_NE(rows[2]["tides"], "");
    EXPECT_NE(rows[2]["tide_note"], "");

    // Metres when asked, the same instants.
    const json metres = json::parse(
        runQuorvale("export --city 'Key West' --tides --units m --format json" + days).out);
    EXPECT_EQ(metres["places"][0]["tides"]["unit"], "m");
    const json& first = metres["places"][0]["days"][0]["tides"][0];
    EXPECT_EQ(first["utc"], keyWest["days"][0]["extremes"][0]["utc"]);
    EXPECT_NEAR(first["height"].get<double>(), first["height_m"].get<double>(), 0.0005);
}

TEST(ExportTides, ACalendarAPlaceInADirectoryKeepsEachPlacesTides) {
    // Several places' calendars go one file a place: each holds the same
    // highs and lows as the place's calendar alone.
    const std::string days = " --from 2027-05-01 --days 2";
    TempDir dir;
    ASSERT_EQ(runQuorvale("export --city 'Key West' --tides --format ics" + days + " -o " +
                          dir.file("alone.ics"))
                  .status,
              0);
    const CommandResult r = runQuorvale("export --city 'Key West' --city 'Miami, FL' --tides" +
                                        days + " -o " + dir.path() + "/");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto tideSummaries = [&](const std::string& file) {
        std::vector<std::string> found;
        const json calendar = readTides("ics", dir.file(file));
        for (const json& event : calendar["events"]) {
            const std::string summary = event["summary"];
            if (summary.rfind("High ", 0) == 0 || summary.rfind("Low ", 0) == 0)
                found.push_back(summary);
        }
        return found;
    };
    const std::vector<std::string> alone = tideSummaries("alone.ics");
    ASSERT_FALSE(alone.empty());
    EXPECT_EQ(tideSummaries("key-west-fl-us.ics"), alone);
    EXPECT_FALSE(tideSummaries("miami-fl-us.ics").empty());
}

TEST(ExportTides, DaysBeyondTheStationsTablesGoWithoutTidesAndMistakesAreOneLine) {
    const CommandResult beyond =
        runQuorvale("export --city 'Key West' --tides --from 2101-01-01 --days 2 --format json");
    ASSERT_EQ(beyond.status, 0) << beyond.err;
    EXPECT_NE(beyond.err.find("cover the years 1700 to 2100"), std::string::npos) << beyond.err;
    EXPECT_FALSE(json::parse(beyond.out)["places"][0].contains("tides"));

    struct Case {
        std::string arguments;
        std::string said;
    };
    const Case cases[] = {
        {"--tides --units yards", "--units must be m or ft, not 'yards'"},
        {"--units ft", "--units gives the tides' heights: give it with --tides"},
    };
    for (const Case& c : cases) {
        const CommandResult r = runQuorvale("export --city 'Key West' --days 1 " + c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments;
        EXPECT_EQ(r.out, "") << c.arguments;
        EXPECT_EQ(countOf(r.err, "\n"), 1u) << c.arguments << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.arguments << ": " << r.err;
    }
}

// The page as headless Chromium draws it: the tide curve's and its marks'
// blue under the rating charts.
TEST(ExportTides, ThePageInChromiumDrawsTheTideCurve) {
    constexpr const char* chromium = "/usr/bin/chromium";
    if (::access(chromium, X_OK) != 0) GTEST_SKIP() << "no " << chromium;
    TempDir dir;
    const std::string page = dir.file("w.html");
    ASSERT_EQ(runQuorvale("export " + keyWestWeek + " --tides -o " + page).status, 0);
    std::string command = std::string("timeout 120 ") + chromium +
                          " --headless --disable-gpu --no-first-run"
                          " --disable-background-networking --disable-component-update"
                          " --disable-sync --hide-scrollbars"
                          " --run-all-compositor-stages-before-draw --user-data-dir='" +
                          dir.file("profile") + "'";
    if (::geteuid() == 0) command += " --no-sandbox";
    command += " --window-size=1200,2400 --screenshot='" + dir.file("shot.png") + "' 'file://" +
               page + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    // The tide's blue, and the rating curve's navy beside it.
    const std::string read = std::string(QUORVALE_SYSTEM_PYTHON) + " " + QUORVALE_EXPORT_TEST_DIR +
                             "/read_page.py png '" + dir.file("shot.png") + "' 1565c0 0d2a6b";
    FILE* pipe = ::popen(read.c_str(), "r");
    std::string text;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        text.append(buffer, got);
    ASSERT_EQ(::pclose(pipe), 0) << read;
    const json shot = json::parse(text);
    EXPECT_GT(shot["colours"]["1565c0"].get<int>(), 200) << shot;
    EXPECT_GT(shot["colours"]["0d2a6b"].get<int>(), 100) << shot;
}

}  // namespace
}  // namespace quorvale::testing
