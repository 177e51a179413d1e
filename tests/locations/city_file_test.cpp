#include "locations/city_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/error_positions.h"
#include "platform/failure.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

struct CityMachine {
    TempDir dir;
    std::vector<KeyPress> none;
    HeadlessFrontend frontend{none};
    Machine machine{frontend, frontend};
    Context ctx{machine};
    CityMachine() {
        machine.files.directory = dir.path();
        // What an earlier reading left: entries the file does not reach keep it.
        for (int i = 0; i <= 100; ++i) ctx.cities.entries[i] = {"old " + std::to_string(i), -1, -2};
    }
};

std::string fixture(const std::string& name) {
    std::ifstream in(QUORVALE_SOURCE_DIR "/tests/fixtures/cities/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void expectEntry(const CityEntry& entry, const std::string& name, float latitude, float longitude) {
    EXPECT_EQ(entry.name, name);
    EXPECT_EQ(entry.latitude, latitude) << name;
    EXPECT_EQ(entry.longitude, longitude) << name;
}

TEST(CityFile, NumbersOnTheirOwnLinesOrJoinedByBlankOrComma) {
    CityMachine m;
    m.dir.write("CITY_LOC.DAT", fixture("LAYOUTS.DAT"));
    loadCityTable(m.ctx);
    const CityTable& t = m.ctx.cities;
    expectEntry(t.entries[0], "old 0", -1, -2);  // never taken from the file
    expectEntry(t.entries[1], "  Alpha, AA", 30.5f, -90.25f);
    expectEntry(t.entries[2], "Beta, BB", 31, -91);
    // The line end of a number takes the blanks that begin the next line with it.
    expectEntry(t.entries[3], "Gamma \"G\" City", 32, -92.5f);
    expectEntry(t.entries[4], "Delta", 33.75f, -93);
    expectEntry(t.entries[5], "old 5", -1, -2);
    expectEntry(t.entries[100], "old 100", -1, -2);
}

// The end of the file ends the reading; a record it cuts off keeps the
// fields it got and the old values of the others.
TEST(CityFile, RecordCutOffByTheEndOfTheFile) {
    struct Case {
        const char* file;
        CityEntry second;
        const char* third;
    };
    const Case cases[] = {
        {"A\r\n 30, -90\r\nB", {"B", -1, -2}, "old 3"},
        {"A\r\n 30, -90\r\nB\r\n 31\r\n", {"B", 31, -2}, "old 3"},
        {"A\r\n 30, -90\r\nB\r\n 31, \r\n", {"B", 31, -2}, "old 3"},
        {"A\r\n 30, -90\r\nB\r\n 31, -91", {"B", 31, -91}, "old 3"},
        // The line end of a number swallows one empty line after it; a second
        // empty line is a name of its own.
        {"A\r\n 30, -90\r\nB\r\n 31, -91\r\n\r\n", {"B", 31, -91}, "old 3"},
        {"A\r\n 30, -90\r\nB\r\n 31, -91\r\n\r\n\r\n", {"B", 31, -91}, ""},
        // Ctrl+Z ends the file as the end itself does.
        {"A\r\n 30, -90\r\nB\r\n 31\x1a, -91\r\n", {"B", 31, -2}, "old 3"},
        // A number too large for a float ends the reading too.
        {"A\r\n 30, -90\r\nB\r\n 1E99, -91\r\nC\r\n 32, -92\r\n", {"B", -1, -2}, "old 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CityMachine m;
        m.dir.write("CITY_LOC.DAT", c.file);
        loadCityTable(m.ctx);
        expectEntry(m.ctx.cities.entries[1], "A", 30, -90);
        expectEntry(m.ctx.cities.entries[2], c.second.name, c.second.latitude, c.second.longitude);
        EXPECT_EQ(m.ctx.cities.entries[3].name, c.third);
        EXPECT_EQ(m.ctx.cities.entries[4].name, "old 4");
    }
}

TEST(CityFile, ReadingStopsAfterOneHundredRecords) {
    std::string file;
    for (int i = 1; i <= 103; ++i)
        file += "City " + std::to_string(i) + "\r\n " + std::to_string(i) + ", -" +
                std::to_string(i) + "\r\n";
    CityMachine m;
    m.dir.write("CITY_LOC.DAT", file);
    loadCityTable(m.ctx);
    expectEntry(m.ctx.cities.entries[0], "old 0", -1, -2);
    expectEntry(m.ctx.cities.entries[1], "City 1", 1, -1);
    expectEntry(m.ctx.cities.entries[77], "City 77", 77, -77);
    expectEntry(m.ctx.cities.entries[100], "City 100", 100, -100);
}

TEST(CityFile, MissingFileIsLeftToTheErrorScreen) {
    CityMachine m;
    try {
        loadCityTable(m.ctx);
        ADD_FAILURE() << "no failure";
    } catch (const PlatformFailure& failure) {
        EXPECT_EQ(failure.errorCode, ErrorCode::fileNotFound);
        EXPECT_EQ(failure.errorPosition, ErrorPosition::cityFileOpen);
    }
    expectEntry(m.ctx.cities.entries[1], "old 1", -1, -2);
}

}  // namespace
}  // namespace quorvale::testing
