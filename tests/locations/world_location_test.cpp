// The location form in accurate times: any place on Earth, east positive,
// the range messages naming the real limits, and once filed the place the
// coordinates resolve to, so that a wrong hemisphere shows at once.
#include <gtest/gtest.h>

#include <cstring>

#include "export/accurate_day_times.h"
#include "shell/times_setting.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

constexpr const char* chicagoFile = "Chicago\r\n 41.85 \r\n-87.65 \r\nY\r\nYes\r\n";

// The message lines the run showed, in order.
std::vector<std::string> messages(const ProgramRun& run) {
    std::vector<std::string> shown;
    for (const auto& s : run.snapshots) {
        if (s["reason"] != "pause") continue;
        std::string row = rowText(s, 25);
        const auto first = row.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        // A blinking message pauses several times.
        const std::string text = row.substr(first, row.find_last_not_of(' ') - first + 1);
        if (shown.empty() || shown.back() != text) shown.push_back(text);
    }
    return shown;
}

struct AccurateMachine {
    exporting::AccurateTimesSource accurate = exporting::accurateTimesSource();
    TestMachine machine;
    AccurateMachine() {
        machine.dir.write("LOCFILE.DAT", chicagoFile);
        machine.dir.write(settingsFileName, "TIMES=ACCURATE\r\n");
        machine.accurateTimes = accurate.source;
    }
};

TEST(WorldLocation, AnyPlaceOnEarthIsFiledAsTypedAndResolved) {
    AccurateMachine m;
    const ProgramRun run = m.machine.run(
        R"(Down Enter "n" "Sydney" Enter "-33.87" Enter "151.21" Enter "No" Enter End)");
    EXPECT_TRUE(messages(run).empty());
    EXPECT_EQ(m.machine.dir.read("LOCFILE.DAT"), "Sydney\r\n-33.87 \r\n 151.21 \r\nN\r\nNo\r\n");
    // The form waits on the place the coordinates resolve to.
    const nlohmann::json& filed = run.lastKeyWait();
    EXPECT_EQ(textAt(filed, 18, 10, 32), "Filed. The coordinates are near:");
    EXPECT_EQ(rowText(filed, 20).substr(9, 39), "Sydney, NSW, AU, 0 km; Australia/Sydney");
}

TEST(WorldLocation, TheRangeMessagesNameTheRealLimits) {
    const std::string lat = R"(Down Enter "n" Enter )";
    const std::string lon = R"(Down Enter "n" Enter "45" Enter )";
    const std::string latitudeWrong = "Latitude Incorrect: -90 (south) to 90 (north)";
    const std::string longitudeWrong = "Longitude Incorrect: -180 (west) to 180 (east)";
    struct Case {
        std::string keys;
        std::string message;  // empty: none
        int row;              // where the cursor stands afterwards
    };
    const Case cases[] = {
        {lat + R"("90.01" Enter)", latitudeWrong, 10},
        {lat + R"("-91" Enter)", latitudeWrong, 10},
        {lat + R"("1E99" Enter)", latitudeWrong, 10},
        {lat + R"("-90" Enter)", "", 12},
        {lat + R"("90" Enter)", "", 12},
        {lon + R"("180.5" Enter)", longitudeWrong, 12},
        {lon + R"("-181" Enter)", longitudeWrong, 12},
        {lon + R"("-180" Enter)", "", 14},
        {lon + R"("180" Enter)", "", 14},  // east stays east: no sign is changed
        {lon + R"("80" Enter)", "", 14},
    };
    for (const Case& c : cases) {
        AccurateMachine m;
        const ProgramRun run = m.machine.run(c.keys);
        const std::vector<std::string> shown = messages(run);
        EXPECT_EQ(shown.empty() ? "" : shown.front(), c.message) << c.keys;
        EXPECT_EQ(run.lastKeyWait()["cursor"]["row"], c.row) << c.keys;
    }
}

// Back in classic times the same place is one the rules do not serve: the
// title says the accurate times serve it, and the form refuses it as ever.
TEST(WorldLocation, ClassicTimesKeepTheirRulesForAWorldPlace) {
    AccurateMachine m;
    m.machine.dir.write("LOCFILE.DAT", "Sydney\r\n-33.87 \r\n 151.21 \r\nN\r\nNo\r\n");
    m.machine.dir.write(settingsFileName, "TIMES=CLASSIC\r\n");
    const ProgramRun run = m.machine.run(R"(Down Enter "e" End)");
    EXPECT_EQ(messages(run),
              (std::vector<std::string>{"Latitude Incorrect for Continental United States"}));
}

// The city list's F2 searches the world's places; a number takes one.
TEST(WorldLocation, TheCityListSearchesTheWorld) {
    for (const auto& [query, title] : {std::pair{"chicago", "Chicago, IL, US"},
                                       {"Denver", "Denver, CO, US"},
                                       {"los angeles", "Los Angeles, CA, US"}}) {
        AccurateMachine m;
        m.machine.dir.write("CITY_LOC.DAT", "Town\r\n 30, -90\r\n");
        const ProgramRun run = m.machine.run(std::string(R"(Down Down Down Down Enter F2 ")") +
                                             query + R"(" Enter "1" Enter)");
        bool listed = false;
        for (const auto& snap : run.snapshots)
            listed |= textAt(snap, 6, 8, 5 + std::strlen(title)) == std::string(" 1   ") + title;
        EXPECT_TRUE(listed) << query;
        const std::string file = m.machine.dir.read("LOCFILE.DAT");
        EXPECT_TRUE(file.starts_with(std::string(title) + "\r\n")) << file;
    }
    // In classic times F2 is a key like any other.
    TestMachine classic;
    classic.dir.write("LOCFILE.DAT", chicagoFile);
    classic.dir.write("CITY_LOC.DAT", "Town\r\n 30, -90\r\n");
    const ProgramRun run = classic.run(R"(Down Down Down Down Enter F2 "1" Enter)");
    EXPECT_TRUE(classic.dir.read("LOCFILE.DAT").starts_with("Town\r\n"));
}

}  // namespace
}  // namespace quorvale::testing
