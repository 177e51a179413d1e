// A year of the program in accurate mode at five places, against what
// `quorvale export` says for the same place and days: the printed table's
// prime times, the zone label under it, and the chart's curve, whose day
// rating is the export's.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>

#include "classic/calendar.h"
#include "export/accurate_day_times.h"
#include "export/rating.h"
#include "shell/times_setting.h"
#include "support/program_run.h"
#include "support/run_command.h"

namespace quorvale::testing {
namespace {

struct Place {
    const char* name;
    float latitude;
    float longitude;
    // The label under the table after the year's last day.
    const char* decemberLabel;
};

// Two outside the United States, Chicago across both changes of the clock,
// Sydney across the southern ones, and Apia beside the date line (UTC+13),
// whose long name of daylight time would not fit the chart.
const Place places[] = {
    {"Chicago", 41.85f, -87.65f, "Central Standard Time"},
    {"Denver", 39.74f, -104.99f, "Mountain Standard Time"},
    {"Berlin", 52.52f, 13.40f, "Central European Standard Time"},
    {"Sydney", -33.87f, 151.21f, "AEDT"},
    {"Apia", -13.83f, -171.76f, "Apia Standard Time"},
};

// The fields of one CSV line; quoted fields may hold commas.
std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else if (c != '\r')
            fields.back() += c;
    }
    return fields;
}

struct ExportDay {
    std::vector<std::string> moonTimes;  // "2:03", the hour without its zero, in order
    double rating = 0;
    std::string label;
    bool clockSteady = true;  // one offset all day, as the day before
};

// "2027-03-11T02:03-06:00" as the table writes the clock time: " 2:03".
std::string clockOf(const std::string& stamp) {
    const int hour = std::stoi(stamp.substr(11, 2));
    return " " + std::to_string(hour) + ":" + stamp.substr(14, 2);
}

std::map<std::string, ExportDay> exportYear(const Place& place) {
    std::ostringstream args;
    args << "export --lat " << place.latitude << " --lon " << place.longitude
         << " --name P --from 2027-01-01 --to 2027-12-31 --format csv";
    const CommandResult result = runQuorvale(args.str());
    EXPECT_EQ(result.status, 0) << result.err;
    std::istringstream lines(result.out);
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> header = csvFields(line);
    auto column = [&](const char* name) {
        return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                        header.begin());
    };
    std::map<std::string, ExportDay> days;
    std::string lastOffset;
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = csvFields(line);
        ExportDay day;
        std::vector<std::string> stamps;
        for (const char* name : {"moon_overhead", "moon_underfoot"})
            if (!f[column(name)].empty()) stamps.push_back(f[column(name)]);
        std::sort(stamps.begin(), stamps.end());
        // One in the last half minute of the day is the next day's 0:00,
        // which the table does not show.
        for (const std::string& stamp : stamps)
            if (stamp.starts_with(f[column("date")])) day.moonTimes.push_back(clockOf(stamp));
        for (const char* name : {"sunrise", "sunset", "moon_overhead", "moon_underfoot"}) {
            const std::string& stamp = f[column(name)];
            if (stamp.size() < 22) continue;
            const std::string offset = stamp.substr(16);
            if (!lastOffset.empty() && offset != lastOffset) day.clockSteady = false;
            lastOffset = offset;
        }
        day.rating = std::stod(f[column("rating")]);
        day.label = f[column("label")];
        days[f[column("date")]] = day;
    }
    return days;
}

// The printed table's lines: the date ("2027-03-11") and its one or two times.
std::map<std::string, std::vector<std::string>> printedYear(const std::string& printed) {
    static const std::map<std::string, int> months{
        {"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Apr", 4},  {"May", 5},  {"Jun", 6},
        {"Jul", 7}, {"Aug", 8}, {"Sep", 9}, {"Oct", 10}, {"Nov", 11}, {"Dec", 12}};
    const std::regex row(R"(\w{3} - (\w{3}) (\d+), (\d{4}) +( ?\d+:\d\d)? *( ?\d+:\d\d)?)");
    std::map<std::string, std::vector<std::string>> days;
    std::istringstream lines(printed);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) continue;
        char date[16];
        std::snprintf(date, sizeof date, "%s-%02d-%02d", m[3].str().c_str(), months.at(m[1].str()),
                      std::stoi(m[2].str()));
        std::vector<std::string> times;
        for (int i : {4, 5}) {
            std::string time = m[i].str();
            if (time.empty()) continue;
            if (time[0] != ' ') time = " " + time;
            times.push_back(time);
        }
        days[date] = times;
    }
    return days;
}

std::string locationFile(const Place& place) {
    std::ostringstream file;
    file << place.name << "\r\n " << place.latitude << " \r\n"
         << place.longitude << " \r\nN\r\nNo\r\n";
    return file.str();
}

TEST(AccurateYear, TheTableAndTheChartSayWhatTheExportSays) {
    CalendarTables tables;
    fillCalendarTables(tables);
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const std::map<std::string, ExportDay> expected = exportYear(place);
        ASSERT_EQ(expected.size(), 365u);

        exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
        TestMachine machine;
        machine.dir.write("LOCFILE.DAT", locationFile(place));
        machine.dir.write(settingsFileName, "TIMES=ACCURATE\r\n");
        machine.accurateTimes = accurate.source;
        const ProgramRun run = machine.run(R"(Down Down Down Enter "y" Enter "y" Enter "x"
                                              "1/1/27" Enter Enter "12/31/27" Enter Enter)",
                                           false);
        const std::string& printed = machine.printer.printed;
        EXPECT_NE(printed.find("PRIME TIMES    ACCURATE"), std::string::npos);
        EXPECT_NE(printed.find("\n                   " + std::string(place.decemberLabel) + "\n"),
                  std::string::npos)
            << printed.substr(printed.size() - 200);
        const auto shown = printedYear(printed);
        ASSERT_EQ(shown.size(), 365u);
        int ratedDays = 0;
        for (const auto& [date, day] : expected) {
            ASSERT_TRUE(shown.contains(date)) << date;
            EXPECT_EQ(shown.at(date), day.moonTimes) << date;

            // The chart's curve read back as scores, one each five minutes.
            const DateInfo info = dateFromCalendar(
                tables, {std::stoi(date.substr(5, 2)), std::stoi(date.substr(8, 2)), 2027});
            Location location;
            location.latitude = place.latitude;
            location.longitude = place.longitude;
            DayTimes times;
            accurate.source.day(accurate.source.self, location, info, true, times);
            ChartCurve curve;
            accurate.source.chart(accurate.source.self, location, info, times, curve);
            if (!day.clockSteady) continue;  // a day of 23 or 25 hours has more or fewer columns
            std::vector<float> scores;
            for (int x = 27; x < 315; ++x) {
                const float y = curve[static_cast<std::size_t>(x)];
                ASSERT_FALSE(std::isnan(y)) << date << " column " << x;
                scores.push_back(static_cast<float>(exporting::chartScore(y)));
            }
            const exporting::DayRating rating = exporting::rateDay(scores);
            EXPECT_NEAR(rating.score, day.rating, 0.006) << date;
            if (std::fabs(rating.score - day.rating) < 0.004) {
                EXPECT_EQ(exporting::labelText(rating.label), day.label) << date;
            }
            ++ratedDays;
        }
        EXPECT_GT(ratedDays, 350);
    }
}

// One chart of each place in accurate mode: the mark on the title row and
// the zone's name on the label row.
TEST(AccurateYear, TheChartNamesTheZonesClock) {
    const std::pair<const Place*, const char*> charts[] = {
        {&places[0], "Central Daylight Time"},
        {&places[2], "Central European Summer Time"},
        {&places[3], "AEST"},  // its long name is 32 cells
        {&places[4], "Apia Standard Time"},
    };
    for (const auto& [place, label] : charts) {
        exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
        TestMachine machine;
        machine.dir.write("LOCFILE.DAT", locationFile(*place));
        machine.dir.write(settingsFileName, "TIMES=ACCURATE\r\n");
        machine.accurateTimes = accurate.source;
        const ProgramRun run = machine.run(R"(Enter "7/4/27" Enter Enter)");
        const nlohmann::json& chart = run.lastKeyWait();
        ASSERT_EQ(chart["mode"], "chart") << place->name;
        EXPECT_EQ(textAt(chart, 1, 1, 40), "ORVANDE FISHING TIME FORECASTER ACCURATE");
        EXPECT_EQ(rowText(chart, 25).substr(9), label + std::string(31 - std::strlen(label), ' '))
            << place->name;
    }
}

}  // namespace
}  // namespace quorvale::testing
