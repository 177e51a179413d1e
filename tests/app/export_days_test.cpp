// The days of `quorvale export` on real clocks: every time shown on the date
// of its own instant, days a zone skipped, local mean time.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace quorvale::testing
