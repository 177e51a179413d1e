// The classic method of `quorvale export` against the full-screen program:
// a year of prime times printed by the prime-times table (hard copy, a date
// block) and the same year exported, line for line, at several locations.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

const char* monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string padTo(std::string line, std::size_t column) {
    if (line.size() < column - 1) line.resize(column - 1, ' ');
    return line;
}

// Minutes of " 5:07", for putting the two prime times in the table's order.
int minutesOf(const std::string& text) {
    const std::size_t colon = text.find(':');
    return std::stoi(text.substr(0, colon)) * 60 + std::stoi(text.substr(colon + 1));
}

// A day of the export as the printer gets it from the table: the label at
// column 20, the earlier time at 44, the later at 57.
std::string printedLine(const nlohmann::json& day) {
    const std::string date = day["date"];
    const int month = std::stoi(date.substr(5, 2));
    const std::string label = day["weekday"].get<std::string>() + " - " + monthNames[month - 1] +
                              " " + std::to_string(std::stoi(date.substr(8, 2))) + ", " +
                              date.substr(0, 4);
    std::string overhead = day["classic"]["overhead"];
    std::string underfoot = day["classic"]["underfoot"];
    std::string earlier = overhead, later = underfoot;
    if (!underfoot.empty() && minutesOf(underfoot) < minutesOf(overhead)) std::swap(earlier, later);
    std::string line = padTo(std::string(19, ' ') + label, 44) + earlier;
    // The table tabs to the later column even when it has no time.
    line = padTo(line, 57) + later;
    return line;
}

struct Location {
    const char* file;  // LOCFILE.DAT
    int year;          // two digits on the date screen
};

TEST(ClassicExport, MatchesThePrintedPrimeTimesTableForAYear) {
    const Location locations[] = {
        {"River\r\n 40 \r\n-90 \r\nY\r\nYes\r\n", 27},
        {"Sound\r\n 47.6 \r\n-122.33 \r\nY\r\nYes\r\n", 28},  // a leap year
        {"Front Range\r\n 39.74 \r\n-104.99 \r\nN\r\nNo\r\n", 90},
        {"Coast\r\n 44.1 \r\n-70 \r\nY\r\nYes\r\n", 31},   // -70 adds 39.99999 minutes
        {"Edge\r\n 35 \r\n-134.99 \r\ny\r\nyes\r\n", 79},  // lower-case y: no daylight hour
    };
    for (const Location& location : locations) {
        TempDir dir;
        dir.write("LOCFILE.DAT", location.file);
        const std::string yy = (location.year < 10 ? "0" : "") + std::to_string(location.year);
        const int year = location.year < 80 ? 2000 + location.year : 1900 + location.year;
        dir.write("table.keys", "Down Down Down Enter \"y\" Enter \"y\" Enter \"01/01/" + yy +
                                    "\" Enter Enter \"12/31/" + yy + "\" Enter Enter\n");
        const std::string d = " --dir " + shellWord(dir.path());
        const CommandResult screen =
            runQuorvale("--headless --keys " + shellWord(dir.file("table.keys")) + d +
                        " --printer " + shellWord(dir.file("PRINTER.TXT")));
        EXPECT_EQ(screen.status, 3) << screen.err;  // the keys run out at the table's last key
        const std::vector<std::string> printed = linesOf(dir.read("PRINTER.TXT"));

        const CommandResult exported = runQuorvale(
            "export --here --method classic --format json --from " + std::to_string(year) +
            "-01-01 --to " + std::to_string(year) + "-12-31" + d);
        ASSERT_EQ(exported.status, 0) << exported.err;
        const nlohmann::json days = nlohmann::json::parse(exported.out)["places"][0]["days"];
        const std::size_t count = (year % 4 == 0) ? 366 : 365;
        ASSERT_EQ(days.size(), count);
        // The heading and a blank line, a line a day, a blank line and the zone.
        ASSERT_EQ(printed.size(), count + 4) << location.file;
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(printedLine(days[i]), printed[i + 2]) << location.file << " day " << i;
        EXPECT_EQ(
            std::string(19, ' ') + days[count - 1]["classic"]["zone_label"].get<std::string>(),
            printed.back());
    }
}

}  // namespace
}  // namespace quorvale::testing
