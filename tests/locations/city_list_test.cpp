// The city list as a person sees it: the three pages, the typed numbers each
// page takes or refuses, and LOCFILE.DAT after a city was taken.
#include "locations/city_list.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"

namespace quorvale::testing {
namespace {

// "CITY FILE -" is two steps to the right of the first menu entry.
constexpr const char* openList = "Right Right Enter ";
constexpr const char* morePrompt = "<PgDn> for more or enter number to select-";
constexpr const char* lastPrompt = "Enter <PgUp> or enter number to select-";

// Town i at latitude 25 + i/4 and longitude -(70 + i/2), two numbers on one line.
std::string townFile(int count) {
    std::ostringstream file;
    for (int i = 1; i <= count; ++i)
        file << "Town " << i << "\r\n " << 25 + i * 0.25 << ", " << -(70 + i * 0.5) << "\r\n";
    return file.str();
}

// An 80-column row holding the given texts from the given columns.
std::string row(const std::vector<std::pair<int, std::string>>& texts) {
    std::string r(80, ' ');
    for (const auto& [column, text] : texts) r.replace(column - 1, text.size(), text);
    return r;
}

// The list row of two entries as the names sit in a town file.
std::string townRow(int left, int right) {
    auto number = [](int n) { return (n < 10 ? " " : "") + std::to_string(n); };
    return row({{8, number(left) + "   Town " + std::to_string(left)},
                {40, number(right) + "   Town " + std::to_string(right)}});
}

void expectScreen(const nlohmann::json& s, const std::vector<std::string>& expected) {
    for (int r = 1; r <= 25; ++r) {
        EXPECT_EQ(rowText(s, r), expected[r - 1]) << "row " << r;
        for (int c = 1; c <= 80; ++c) {
            EXPECT_EQ(fgAt(s, r, c), 14) << r << "," << c;
            EXPECT_EQ(bgAt(s, r, c), 1) << r << "," << c;
        }
    }
}

TEST(CityList, PagesAndColumns) {
    struct Case {
        const char* keys;
        bool header;
        int firstEntry, rows;
        const char* prompt;
        int fieldColumn;
    };
    const Case cases[] = {
        {"", true, 1, 15, morePrompt, 52},
        {"PgDn", false, 31, 15, morePrompt, 52},
        {"PgDn PgDn", false, 61, 8, lastPrompt, 49},
        {"PgDn PgDn PgUp", false, 31, 15, morePrompt, 52},
        // Page 1 again, this time without the two header lines.
        {"PgDn PgUp", false, 1, 15, morePrompt, 52},
        // An empty field is refused: the prompt again, the list not redrawn.
        {"Enter", true, 1, 15, morePrompt, 52},
    };
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    m.dir.write("CITY_LOC.DAT", townFile(76));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        ProgramRun run = m.run(std::string(openList) + c.keys);
        const auto& s = run.lastKeyWait();
        std::vector<std::string> expected(25, std::string(80, ' '));
        if (c.header) {
            expected[2] = row({{10, "Location may be defined by choosing a nearby city"}});
            expected[3] = row({{22, "from the following list."}});
        }
        for (int i = 0; i < c.rows; ++i)
            expected[5 + i] = townRow(c.firstEntry + i, c.firstEntry + c.rows + i);
        expected[22] = row({{10, c.prompt}});
        expectScreen(s, expected);
        EXPECT_EQ(
            s["cursor"],
            (nlohmann::json{{"row", 23}, {"col", c.fieldColumn}, {"visible", true}, {"top", 6}}));
    }
}

// A file of three records still shows all 76 numbers. A left name reaching
// column 40 moves the right entry to column 40 of the next row; one ending
// on column 39 does not.
TEST(CityList, LongNamesAndMissingRecords) {
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    const std::string to39(27, 'A'), to40(28, 'B'), wrapping(70, 'C');
    m.dir.write("CITY_LOC.DAT", to39 + "\r\n 30, -90\r\n" + to40 + "\r\n 30, -90\r\n" + wrapping +
                                    "\r\n 30, -90\r\n");
    ProgramRun run = m.run(std::string(openList));
    const auto& s = run.lastKeyWait();
    EXPECT_EQ(rowText(s, 6), row({{8, " 1   " + to39}, {40, "16   "}}));
    EXPECT_EQ(rowText(s, 7), row({{8, " 2   " + to40}}));
    EXPECT_EQ(rowText(s, 8), row({{40, "17   "}}));
    EXPECT_EQ(rowText(s, 9), row({{8, " 3   " + wrapping.substr(0, 68)}}));
    EXPECT_EQ(rowText(s, 10), row({{1, wrapping.substr(68)}, {40, "18   "}}));
    EXPECT_EQ(rowText(s, 11), row({{8, " 4   "}, {40, "19   "}}));
    EXPECT_EQ(rowText(s, 22), row({{8, "15   "}, {40, "30   "}}));
    EXPECT_EQ(rowText(s, 23), row({{10, morePrompt}}));
}

TEST(CityList, TypedNumbersTakenOrRefused) {
    const char* lakesideNoDaylight = "Lakeside\r\n 44.5 \r\n-93.25 \r\nN\r\nNo\r\n";
    struct Case {
        const char* keys;
        const char* locationFile;   // LOCFILE.DAT before
        const char* savedFile;      // and after
        const char* shownLocation;  // on the splash screen; null: still in the list
    };
    const Case cases[] = {
        {"\"12\" Enter", lakesideFile, "Town 12\r\n 28 \r\n-76 \r\nY\r\n???\r\n", "Town 12"},
        {"\"12\" Enter", lakesideNoDaylight, "Town 12\r\n 28 \r\n-76 \r\nN\r\n???\r\n", "Town 12"},
        {"PgDn PgDn \"76\" Enter", lakesideFile, "Town 76\r\n 44 \r\n-108 \r\nY\r\n???\r\n",
         "Town 76"},
        {"PgDn \"31\" Enter", lakesideFile, "Town 31\r\n 32.75 \r\n-85.5 \r\nY\r\n???\r\n",
         "Town 31"},
        // PgDn on the last page and PgUp on the first judge the typed text.
        {"PgDn PgDn \"65\" PgDn", lakesideFile, "Town 65\r\n 41.25 \r\n-102.5 \r\nY\r\n???\r\n",
         "Town 65"},
        {"\"5\" PgUp", lakesideFile, "Town 5\r\n 26.25 \r\n-72.5 \r\nY\r\n???\r\n", "Town 5"},
        // So does any other key that ends the field.
        {"\"4\" Up", lakesideFile, "Town 4\r\n 26 \r\n-72 \r\nY\r\n???\r\n", "Town 4"},
        // After a refusal the field starts empty though "31" is still shown:
        // the typed 7 overwrites the 3 and is all that is read back.
        {"\"31\" Enter \"7\" Enter", lakesideFile, "Town 7\r\n 26.75 \r\n-73.5 \r\nY\r\n???\r\n",
         "Town 7"},
        // Each page takes only its own entries.
        {"\"31\" Enter", lakesideFile, lakesideFile, nullptr},
        {"\"0\" Enter", lakesideFile, lakesideFile, nullptr},
        // .5 rounds to entry 0, which holds no city.
        {"\".5\" Enter", lakesideFile, lakesideFile, nullptr},
        {"PgDn \"30\" Enter \"61\" Enter \"5\" Enter", lakesideFile, lakesideFile, nullptr},
        {"PgDn PgDn \"60\" Enter \"77\" Enter", lakesideFile, lakesideFile, nullptr},
        {"\"x\" Enter", lakesideFile, lakesideFile, nullptr},
        // PgDn turns the page rather than taking the typed number.
        {"\"5\" PgDn", lakesideFile, lakesideFile, nullptr},
        // Esc restarts without a change.
        {"\"5\" Esc", lakesideFile, lakesideFile, "Lakeside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.keys) + " / " + c.locationFile);
        TestMachine m;
        m.dir.write("LOCFILE.DAT", c.locationFile);
        m.dir.write("CITY_LOC.DAT", townFile(76));
        ProgramRun run = m.run(std::string(openList) + c.keys);
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), c.savedFile);
        const auto& s = run.lastKeyWait();
        if (c.shownLocation) {
            EXPECT_EQ(rowText(s, 18),
                      row({{24, std::string("Active Location is ") + c.shownLocation}}));
        } else {
            EXPECT_EQ(s["cursor"]["row"], 23);
            EXPECT_EQ(rowText(s, 23).substr(9, 5),
                      std::string(c.keys).starts_with("PgDn PgDn") ? "Enter" : "<PgDn");
        }
    }
}

// A short city file leaves entries that hold no city: they are refused like
// a number off the page, and the entries it filled are still taken.
TEST(CityList, EntriesHoldingNoCityAreRefused) {
    const std::pair<const char*, const char*> cases[] = {
        {"\"3\" Enter", lakesideFile},
        {"\"3\" Enter \"7\" Enter", lakesideFile},
        {"PgDn \"45\" Enter", lakesideFile},
        {"\"3\" Enter \"2\" Enter", "Town 2\r\n 25.5 \r\n-71 \r\nY\r\n???\r\n"},
    };
    for (auto [keys, saved] : cases) {
        SCOPED_TRACE(keys);
        TestMachine m;
        m.dir.write("LOCFILE.DAT", lakesideFile);
        m.dir.write("CITY_LOC.DAT", townFile(2));
        ProgramRun run = m.run(std::string(openList) + keys);
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), saved);
        if (saved == lakesideFile) {
            EXPECT_EQ(run.lastKeyWait()["cursor"]["row"], 23);
        }
    }
}

// A fraction inside a page's bounds is rounded half to even. A two-column
// field cannot hold 30.5, so this is seen here rather than on the screen.
TEST(CityList, EntryForNumberOnEachPage) {
    struct Case {
        int page;
        float n;
        int entry;
    };
    const Case cases[] = {
        {1, 0.5f, 0},   {1, 1.5f, 2},   {1, 2.5f, 2}, {1, 30.9f, 31}, {1, 0, -1},  {1, 31, -1},
        {1, -5, -1},    {2, 30.5f, 30}, {2, 30, -1},  {2, 60.5f, 60}, {2, 61, -1}, {2, 5, -1},
        {3, 60.5f, 60}, {3, 76.6f, 77}, {3, 77, -1},  {3, 60, -1},    {3, 61, 61},
    };
    for (const Case& c : cases)
        EXPECT_EQ(entryForNumber(cityPages[c.page - 1], c.n), c.entry) << c.page << " " << c.n;
}

TEST(CityList, MissingCityFileShowsErrorThenStartsAfresh) {
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    ProgramRun run = m.run(std::string(openList));
    int errorLines = 0;
    for (const auto& snap : run.snapshots)
        if (textAt(snap, 25, 25, 25) == "ERROR-  53  IN LINE  710 ") ++errorLines;
    EXPECT_EQ(errorLines, 3);
    const auto& s = run.lastKeyWait();
    EXPECT_EQ(textAt(s, 18, 24, 27), "Active Location is Lakeside");
    EXPECT_EQ(s["cursor"]["row"], 23);
    EXPECT_EQ(s["cursor"]["col"], 28);
    EXPECT_EQ(m.dir.read("LOCFILE.DAT"), lakesideFile);
}

}  // namespace
}  // namespace quorvale::testing
