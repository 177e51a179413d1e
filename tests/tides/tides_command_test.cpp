// `quorvale tides` and `quorvale stations` as a user runs them: each format
// read back by a real reader and holding the same tides as the JSON, which
// holds the predictor's own; the refusals, one line each.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tidedays/shipped_stations.h"
#include "tides/read_tides.h"

namespace quorvale::testing {
namespace {

using nlohmann::json;

// One extreme as every format should show it.
struct Shown {
    std::string date;  // "2027-05-01"
    std::string time;  // "14:22", the minute nearest the instant
    bool high = false;
    double height = 0;  // in the document's unit
    // Stays 0 for rows read from the table, which prints local times and no instant.
    double utc = 0;     // seconds since 1970
    friend bool operator==(const Shown&, const Shown&) = default;
};

// The mode names the reader, "csv", "ics" or "html", and also decides the shape of the answer:
// rows, events or days.
json readWith(const std::string& mode, const std::string& file) {
    return testing::readTidesWith(mode, file);
}

double utcSeconds(const std::string& iso) {  // "2027-05-01T19:22:41Z"
    // Zeroed first, because strptime sets only the fields its format names.
    std::tm tm{};
    ::strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm);
    // timegm takes the fields as UTC, where mktime would apply the time zone of the machine
    // running the test.
    return double(::timegm(&tm));
}

// The extremes of the JSON, shown to the minute on the local clock; the
// time rounds to the nearest minute of the local text.
std::vector<Shown> fromJson(const json& document) {
    std::vector<Shown> shown;
    for (const json& day : document["days"]) {
        for (const json& e : day["extremes"]) {
            const std::string local = e["local"];  // "2027-05-01T14:22:41-04:00"
            int hour = std::stoi(local.substr(11, 2)), minute = std::stoi(local.substr(14, 2));
            // Half a minute or more rounds up, so 14:22:41 becomes 14:23. The last minute of the
            // day is held back: 23:59:45 stays 23:59, since going on to 00:00 would need the next
            // date too.
            if (std::stoi(local.substr(17, 2)) >= 30 && !(hour == 23 && minute == 59)) ++minute;
            // Carries into the hour, as 13:59:45 becomes 14:00. The hour cannot reach 24, because
            // 23:59 was not rounded up.
            if (minute == 60) minute = 0, ++hour;
            char time[8];
            std::snprintf(time, sizeof time, "%02d:%02d", hour, minute);
            // The date is that of the day the extreme is listed under, not one cut from its local
            // text.
            shown.push_back({day["date"], time, e["tide"] == "high", e["height"].get<double>(),
                             utcSeconds(e["utc"])});
        }
    }
    return shown;
}

// As it stands this prints the table; the tests append --format or -o to get the other outputs.
constexpr const char* keyWestWeek = "tides --city 'Key West' --from 2027-05-01 --days 7";

// The search resumes one character after each find, so overlapping occurrences count too.
std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

const std::string notice =
    "Tides are astronomical predictions from the station's harmonic constants";

TEST(TidesCommand, KeyWestForAWeekIsThePredictorsInEveryFormat) {
    const CommandResult asJson = runQuorvale(std::string(keyWestWeek) + " --format json");
    ASSERT_EQ(asJson.status, 0) << asJson.err;
    EXPECT_EQ(asJson.err, "");
    const json document = json::parse(asJson.out);
    EXPECT_EQ(document["station"]["id"], "noaa/8724580");
    EXPECT_EQ(document["unit"], "ft");
    EXPECT_EQ(document["place"]["zone"], "America/New_York");
    EXPECT_LT(document["station"]["distance_km"].get<double>(), 5);
    // From here on the JSON is the yardstick for the other formats. It is first compared with the
    // predictor itself, so that an error in it cannot pass unseen through them all.
    const std::vector<Shown> expected = fromJson(document);

    // About four a day (Key West's tide is mixed: a day may hold three), each
    // the predictor's, to the second and the hundredth of a foot.
    std::string whyNot;
    // Loaded here directly from the data files, so the comparison does not lean on anything the
    // command printed.
    const auto stations = tidedays::loadStations(QUORVALE_TCD_FILE, QUORVALE_TIDE_STATIONS, whyNot);
    ASSERT_TRUE(stations) << whyNot;
    const tides::TideStation& keyWest =
        stations->stations[*tidedays::stationNamed(*stations, "noaa/8724580")];
    // 2027-05-01 00:00 EDT to 2027-05-08 00:00 EDT.
    const tides::TideExtremes predicted = tides::predictExtremes(keyWest, 1809144000, 1809748800);
    ASSERT_EQ(document["days"].size(), 7u);
    ASSERT_EQ(expected.size(), predicted.extremes.size());
    // Highs and lows of a semidiurnal tide follow each other about every 6.2 hours, and 168 hours
    // hold about 27 of them. The bounds leave two on either side.
    EXPECT_GE(expected.size(), 25u);
    EXPECT_LE(expected.size(), 29u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(expected[i].utc, double(predicted.extremes[i].at));
        EXPECT_EQ(expected[i].high, predicted.extremes[i].high);
        // Half of the last decimal: a height rounded to hundredths of a foot is at most 0.005 away
        // from the exact one.
        EXPECT_NEAR(expected[i].height, predicted.extremes[i].heightM / 0.3048, 0.005);
    }

    // The table: a line a day, "high 14:22  1.9 ft" a cell.
    const CommandResult table = runQuorvale(keyWestWeek);
    ASSERT_EQ(table.status, 0) << table.err;
    std::vector<Shown> fromTable;
    // The heading ends at the first blank line; adding 2 steps over both newlines to the first
    // day.
    std::istringstream lines(table.out.substr(table.out.find("\n\n") + 2));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string date, weekday, kind, time, height, unit;
        words >> date >> weekday;
        // Each cell is four words, and the loop ends at the first incomplete group. Days with
        // three extremes and days with four are therefore read alike, and a blank line adds
        // nothing.
        while (words >> kind >> time >> height >> unit) {
            EXPECT_EQ(unit, "ft");
            fromTable.push_back({date, time, kind == "high", std::stod(height), 0});
        }
    }
    // ASSERT, because the loop below indexes both lists with the same i.
    ASSERT_EQ(fromTable.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(fromTable[i].date, expected[i].date);
        EXPECT_EQ(fromTable[i].time, expected[i].time);
        EXPECT_EQ(fromTable[i].high, expected[i].high);
        // The table has one decimal, so it may be 0.05 away from the JSON's two: 1.85 shown as 1.9
        // is exactly that far. The 1e-9 lets such a tie pass despite floating-point error.
        EXPECT_NEAR(fromTable[i].height, expected[i].height, 0.05 + 1e-9);
    }

    TempDir dir;
    // CSV, by Python's csv module.
    const CommandResult csv = runQuorvale(std::string(keyWestWeek) + " -o " + dir.file("w.csv"));
    ASSERT_EQ(csv.status, 0) << csv.err;
    const json rows = readWith("csv", dir.file("w.csv"))["rows"];
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(rows[i]["date"], expected[i].date);
        EXPECT_EQ(rows[i]["time"], expected[i].time);
        EXPECT_EQ(rows[i]["tide"], expected[i].high ? "high" : "low");
        // The CSV must carry the same figure as the JSON, so only floating-point error is allowed,
        // not the table's rounding. The reader hands over text, hence stod.
        EXPECT_NEAR(std::stod(rows[i]["height"].get<std::string>()), expected[i].height, 1e-9);
        EXPECT_EQ(rows[i]["unit"], "ft");
        // The note is filled in the first row and empty in the others. This is also what keeps the
        // notice to one occurrence in the CSV when it is counted further down.
        EXPECT_EQ(rows[i]["note"].get<std::string>().empty(), i > 0);
    }

    // The calendar, by python3-icalendar: an event an extreme at its instant,
    // "High 1.9 ft 14:22".
    const CommandResult ics =
        runQuorvale(std::string(keyWestWeek) + " --format ics -o " + dir.file("w.ics"));
    ASSERT_EQ(ics.status, 0) << ics.err;
    const json calendar = readWith("ics", dir.file("w.ics"));
    EXPECT_EQ(calendar["version"], "2.0");
    EXPECT_TRUE(calendar["errors"].empty()) << calendar["errors"];
    const json events = calendar["events"];
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        char summary[64];
        // The height comes from the table rather than from the JSON. Rounding the JSON's
        // hundredths again could go the other way: 1.846 is 1.8 to a tenth, but by way of 1.85 it
        // may become 1.9.
        std::snprintf(summary, sizeof summary, "%s %.1f ft %s", expected[i].high ? "High" : "Low",
                      fromTable[i].height, expected[i].time.c_str());
        EXPECT_EQ(events[i]["summary"], summary);
        // Compared exactly: the event starts at the second of the extreme, though its summary
        // shows only the minute.
        EXPECT_EQ(events[i]["start"].get<double>(), expected[i].utc);
        EXPECT_TRUE(events[i]["start_is_utc"].get<bool>());
        // An extreme is an instant, so its event has no end.
        EXPECT_FALSE(events[i]["has_end"].get<bool>());
    }
    EXPECT_NE(events[0]["uid"], events[1]["uid"]);

    // The page, by Python's html.parser: the station in the head, a curve and
    // its marks a day, and the day's highs and lows listed.
    const CommandResult html = runQuorvale(std::string(keyWestWeek) + " -o " + dir.file("w.html"));
    ASSERT_EQ(html.status, 0) << html.err;
    const json page = readWith("html", dir.file("w.html"));
    EXPECT_TRUE(page["unclosed"].empty()) << page["unclosed"];
    EXPECT_NE(page["title"].get<std::string>().find("Key West, Florida"), std::string::npos);
    EXPECT_NE(page["header"].get<std::string>().find("noaa/8724580"), std::string::npos);
    ASSERT_EQ(page["days"].size(), 7u);
    // Runs on across the days, because expected is one flat list for the week.
    std::size_t k = 0;
    for (const json& day : page["days"]) {
        EXPECT_EQ(day["svgs"], 1);
        EXPECT_EQ(day["curves"], 1);
        // The drawing and the list must agree: one mark on the curve for each high or low listed.
        EXPECT_EQ(day["marks"], day["items"].size());
        for (const json& item : day["items"]) {
            // Stops before reading past the end if the page lists too many. Too few would pass
            // this loop, and the check of k after it catches those.
            ASSERT_LT(k, expected.size());
            const std::string datetime = item["datetime"];
            EXPECT_EQ(datetime.substr(0, 10), expected[k].date);
            // Skips the date and the separator and takes the five characters of hour and minute.
            EXPECT_EQ(datetime.substr(11, 5), expected[k].time);
            EXPECT_EQ(item["class"], expected[k].high ? "high" : "low");
            EXPECT_NEAR(std::stod(item["value"].get<std::string>()), expected[k].height, 1e-9);
            ++k;
        }
    }
    EXPECT_EQ(k, expected.size());

    // Each says once what the tides are, and whose.
    const std::string source = keyWest.source, licence = "licence: " + keyWest.licence;
    for (const std::string& text : {table.out, asJson.out, dir.read("w.csv"), dir.read("w.html")}) {
        EXPECT_EQ(countOf(text, notice), 1u) << text.substr(0, 300);
        EXPECT_NE(text.find(source), std::string::npos);
    }
    // The calendar is checked through its parsed description, because the raw file breaks long
    // lines and escapes commas, which would defeat a plain search.
    EXPECT_NE(calendar["description"].get<std::string>().find(notice), std::string::npos);
    EXPECT_NE(calendar["description"].get<std::string>().find(licence), std::string::npos);
    EXPECT_NE(table.out.find(licence), std::string::npos);
}

// The extremes of one of the suite's @neaps/tide-predictor tables
// (reference/neaps_*.tsv.gz: "H|L  UTC seconds  metres" lines) within [from, to).
std::vector<std::pair<double, double>> neapsExtremes(const std::string& name, double from,
                                                     double to) {
    gzFile file =
        gzopen((std::string(QUORVALE_TIDES_TEST_DIR) + "/reference/" + name).c_str(), "rb");
    // A file that does not open is reported here and gives an empty list, for which the loop and
    // the close below are skipped. The caller's comparison of sizes then fails as well.
    EXPECT_TRUE(file) << name;
    std::string text;
    char buffer[65536];
    // gzread gives 0 at the end of the data and a negative number on an error; either ends the
    // loop with the text read so far.
    for (int n; file && (n = gzread(file, buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    if (file) gzclose(file);
    std::vector<std::pair<double, double>> extremes;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string kind;
        double at = 0, metres = 0;
        fields >> kind >> at >> metres;
        // The start is included and the end is not, as in the spans of the days, so both sides
        // treat an extreme on the boundary alike. The kind is read only to get past it and is not
        // returned.
        if (at >= from && at < to) extremes.emplace_back(at, metres);
    }
    return extremes;
}

TEST(TidesCommand, BrestForAWeekIsNeapsOwnToMinutesAndCentimetres) {
    // 2026-03-02 to 2026-03-08 on Paris's clock, against the predictor of
    // @neaps/tide-predictor from the same constants (without M1, a few
    // millimetres at Brest).
    const CommandResult r =
        runQuorvale("tides --city 'Brest, FR' --from 2026-03-02 --days 7 --format json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json document = json::parse(r.out);
    EXPECT_EQ(document["station"]["id"], "ticon/brest-822-fra-uhslc_fd");
    EXPECT_EQ(document["place"]["zone"], "Europe/Paris");
    // Takes the height in metres whatever unit the document shows, since the reference table is in
    // metres.
    std::vector<std::pair<double, double>> ours;
    for (const json& day : document["days"])
        for (const json& e : day["extremes"])
            ours.emplace_back(utcSeconds(e["utc"]), e["height_m"].get<double>());
    // 2026-03-02 00:00 CET is 2026-03-01 23:00 UTC.
    const auto theirs = neapsExtremes("neaps_brest.tsv.gz", 1772406000, 1772406000 + 7 * 86400);
    // No clock change falls in this week in Paris, so seven times 86400 seconds is the span of the
    // seven local days. The sizes must match before the lists are paired by index.
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_EQ(ours.size(), 27u);  // semidiurnal: two highs and two lows a day, less one
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // Neighbouring extremes are hours apart, so three minutes absorb the difference between
        // the predictors but could not hide a list shifted by one entry.
        EXPECT_NEAR(ours[i].first, theirs[i].first, 180) << i;
        EXPECT_NEAR(ours[i].second, theirs[i].second, 0.02) << i;
    }
}

TEST(TidesCommand, AStationNamedServesAnyPlaceAndUnitsFollowThePlace) {
    // Bemidji has no station within reach; Key West's named serves it with the
    // same instants, on Bemidji's clock.
    const std::string days = " --from 2027-05-01 --days 2 --format json";
    // No status is checked here: a refused command prints no JSON, and parsing its output throws.
    const json keyWest = json::parse(runQuorvale("tides --city 'Key West'" + days).out);
    const CommandResult far = runQuorvale("tides --city Bemidji --station noaa/8724580" + days);
    ASSERT_EQ(far.status, 0) << far.err;
    const json bemidji = json::parse(far.out);
    EXPECT_EQ(bemidji["place"]["zone"], "America/Chicago");
    EXPECT_GT(bemidji["station"]["distance_km"].get<double>(), 2000);
    std::vector<std::string> a, b;
    for (const json& day : keyWest["days"])
        for (const json& e : day["extremes"]) a.push_back(e["utc"]);
    for (const json& day : bemidji["days"])
        for (const json& e : day["extremes"]) b.push_back(e["utc"]);
    // A day's span moves an hour on the other clock: compare the instants both hold.
    std::vector<std::string> both;
    // set_intersection needs both lists sorted. These UTC texts have a fixed width with the
    // largest unit first, so the order in time is also the order as strings.
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
    // Chicago's days begin an hour after New York's, so only an extreme in the first hour of Key
    // West's span can be missing. With hours between extremes, that is one at most.
    EXPECT_GE(both.size(), a.size() - 1);

    // The station alone is its own place.
    const json alone = json::parse(runQuorvale("tides --station noaa/8724580" + days).out);
    EXPECT_EQ(alone["place"]["name"], "Key West, Florida");
    // The place is the station's own position, so the distance is zero but for rounding; the limit
    // is ten metres.
    EXPECT_LT(alone["station"]["distance_km"].get<double>(), 0.01);

    // Metres outside the United States, feet when asked.
    const json brest = json::parse(runQuorvale("tides --city 'Brest, FR'" + days).out);
    const json brestFeet =
        json::parse(runQuorvale("tides --city 'Brest, FR' --units ft" + days).out);
    EXPECT_EQ(brest["unit"], "m");
    EXPECT_EQ(brestFeet["unit"], "ft");
    const json& metres = brest["days"][0]["extremes"][0];
    const json& feet = brestFeet["days"][0]["extremes"][0];
    EXPECT_NEAR(metres["height"].get<double>(), metres["height_m"].get<double>(), 0.0005);
    // The two runs differ only in the unit, so their first extremes are the same tide. The feet
    // are checked against the metres of the other run, within half a hundredth.
    EXPECT_NEAR(feet["height"].get<double>(), metres["height_m"].get<double>() / 0.3048, 0.005);
}

TEST(TidesCommand, MistakesAreOneLineAndStatusTwo) {
    TempDir dir;
    // Stands in the directory that one case passes as --dir and then names as its output. The
    // refusal must leave it alone, which the last line of the test checks.
    dir.write("LOCFILE.DAT", "kept");
    struct Case {
        std::string arguments;
        // A fragment of the message, found anywhere in it, so a case need not repeat the whole
        // wording.
        std::string said;
    };
    const Case cases[] = {
        {"tides --city Bemidji",
         "no tide station within 50 km of Bemidji, MN, US; the nearest is "},
        {"tides", "name a place: --city NAME, --lat DEG --lon DEG, or --station ID"},
        {"tides --city 'Key West' --lat 24 --lon -81", "give the place one way"},
        {"tides --city 'Key West' --units yards", "--units must be m or ft, not 'yards'"},
        {"tides --station nowhere/1", "no tide station has the id nowhere/1"},
        {"tides --city 'Key West' --station nowhere/1", "no tide station has the id nowhere/1"},
        {"tides --city 'Key West' --format pdf", "--format must be "},
        {"tides --city 'Key West' --days 0", "--days"},
        {"tides --city 'Key West' --from 2027-02-30", "is not a date"},
        {"tides --lat 95 --lon 0", "--lat 95 is out of range"},
        {"tides --city 'Key West' --days 800 --format html", "731 days"},
        {"tides --city 'Key West' --from 2101-01-01", "its tables cover the years 1700 to 2100"},
        {"--dir " + dir.path() + " tides --city 'Key West' -o " + dir.file("LOCFILE.DAT"),
         "LOCFILE.DAT"},
        {"stations", "--near"},
        {"stations --near 95,0", "--near takes LAT,LON"},
        {"stations --near 24.5", "--near takes LAT,LON"},
        {"stations --near 24.5,-81.8 --count 0", "--count must be a whole number from 1 to 1000"},
        {"stations --near 24.5,-81.8 --format ics", "--format"},
    };
    for (const Case& c : cases) {
        const CommandResult r = runQuorvale(c.arguments);
        EXPECT_EQ(r.status, 2) << c.arguments << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.arguments;
        // One newline means exactly one line, ended properly: neither silence nor a usage text
        // after the error.
        EXPECT_EQ(countOf(r.err, "\n"), 1u) << c.arguments << ": " << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.arguments << ": " << r.err;
    }
    EXPECT_EQ(dir.read("LOCFILE.DAT"), "kept");
}

TEST(StationsCommand, TheNearestInOrderWithDistanceAndBearing) {
    const CommandResult r = runQuorvale("stations --near 24.555,-81.78 --count 4 --format json");
    ASSERT_EQ(r.status, 0) << r.err;
    const json list = json::parse(r.out)["stations"];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["id"], "noaa/8724580");
    EXPECT_NEAR(list[0]["bearing_deg"].get<double>(), 265, 10);  // Key West's gauge lies west
    // Equal distances are allowed, so two stations at the same spot would not break the order.
    for (std::size_t i = 1; i < list.size(); ++i)
        EXPECT_LE(list[i - 1]["distance_km"].get<double>(), list[i]["distance_km"].get<double>());

    // CSV, by Python's csv module, lists the same.
    TempDir dir;
    // Without -o the CSV goes to standard output; it is saved next because the reader takes a
    // file.
    const CommandResult csv = runQuorvale("stations --near 24.555,-81.78 --count 4 --format csv");
    dir.write("s.csv", csv.out);
    const json rows = readWith("csv", dir.file("s.csv"))["rows"];
    ASSERT_EQ(rows.size(), 4u);
    // Compared by position, so the CSV must keep the order of the JSON as well as its stations.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(rows[i]["id"], list[i]["id"]);
}

}  // namespace
}  // namespace quorvale::testing
