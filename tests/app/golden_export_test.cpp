// Every format of `quorvale export` for a fixed set of requests, against the
// outputs kept in tests/fixtures/golden: the classic and the accurate method,
// a change to daylight time, a polar day and several places in one document.
// No change of structure may move a byte. The calendar's DTSTAMP (the run's
// time) and the tz database's version are set aside before the comparison.
// With QUORVALE_WRITE_REFERENCE=1 in the environment the test writes the
// files instead of comparing (only ever from a tree whose output is known
// good).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/run_command.h"

namespace quorvale::testing {
namespace {

const std::string goldenDir = std::string(QUORVALE_SOURCE_DIR) + "/tests/fixtures/golden/";

struct Request {
    const char* name;
    const char* arguments;
};

// Chicago across the spring change of 2027, the midnight sun at Tromsø, the
// classic clock into May with daylight time, and three places at once
// (Sydney's clock changes on 3 October 2027).
constexpr Request requests[] = {
    {"chicago", "--city Chicago --from 2027-03-11 --days 5"},
    {"tromso", "--lat 69.65 --lon 18.96 --name Tromso --from 2027-06-10 --days 3"},
    {"classic",
     "--lat 44.5 --lon -93.25 --method classic --daylight yes --from 2027-04-28 "
     "--days 6"},
    {"several", "--cities '" QUORVALE_SOURCE_DIR
                "/tests/fixtures/golden/several.places' --from 2027-10-01 --days 4"},
};

struct Shape {
    const char* suffix;
    const char* arguments;
};

constexpr Shape shapes[] = {
    {"table.txt", "--format table"}, {"events.txt", "--format table --columns events"},
    {"days.csv", "--format csv"},    {"periods.csv", "--format csv --rows periods"},
    {"json", "--format json"},       {"ics", "--format ics"},
    {"html", "--format html"},
};

// The parts of an output that belong to the run and the machine, not to the request.
std::string withoutRunFacts(std::string text) {
    text = std::regex_replace(text, std::regex("DTSTAMP:[0-9TZ]+"), "DTSTAMP:(run)");
    text = std::regex_replace(text, std::regex("20[0-9][0-9][a-z]"), "(tzdata)");
    return text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GoldenExport, EveryFormatOfEveryRequestIsUnchanged) {
    const bool writing = std::getenv("QUORVALE_WRITE_REFERENCE") != nullptr;
    for (const Request& request : requests)
        for (const Shape& shape : shapes) {
            const std::string name = std::string(request.name) + "." + shape.suffix;
            // A calendar holds one place: several go one file a place into a
            // directory (ExportCommand.ACalendarOfSeveralPlacesGoesOneFileAPlace).
            if (name == "several.ics") continue;
            const CommandResult run =
                runQuorvale(std::string("export ") + request.arguments + " " + shape.arguments);
            ASSERT_EQ(run.status, 0) << name << ": " << run.err;
            const std::string output = withoutRunFacts(run.out);
            if (writing) {
                std::ofstream(goldenDir + name, std::ios::binary) << output;
                continue;
            }
            const std::string kept = readFile(goldenDir + name);
            ASSERT_FALSE(kept.empty()) << name << " is missing from tests/fixtures/golden";
            EXPECT_TRUE(output == kept) << name << " differs from tests/fixtures/golden/" << name;
        }
}

}  // namespace
}  // namespace quorvale::testing
