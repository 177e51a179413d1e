// The location editor as a person meets it: the question, the form and its
// moves, the range checks, the confirmation, and what LOCFILE.DAT holds after.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "locations/shipped_city_file.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

const std::string question =
    "*=*=*=*=   Edit Current Data or Enter New Location? <E>dit or <N>ew  =*=*=*=*";
const std::string banner = "*=*=*=*=   PRESS <END> TO FILE SCREEN   =*=*=*=*";
const std::string prompt = "PRESS <END> IF OKAY, <HOME> TO RESTART-";

std::vector<nlohmann::json> keyWaits(const ProgramRun& run) {
    std::vector<nlohmann::json> waits;
    for (const auto& s : run.snapshots)
        if (s["reason"] == "key") waits.push_back(s);
    return waits;
}

// The first text the message line blinked, or "" when it stayed quiet.
std::string firstMessage(const ProgramRun& run) {
    for (const auto& s : run.snapshots) {
        if (s["reason"] != "pause") continue;
        std::string row = rowText(s, 25);
        const auto first = row.find_first_not_of(' ');
        if (first == std::string::npos) continue;
        EXPECT_EQ(fgAt(s, 25, static_cast<int>(first) + 1), 12);
        EXPECT_EQ(bgAt(s, 25, static_cast<int>(first) + 1), 0);
        return std::to_string(first + 1) + ":" +
               row.substr(first, row.find_last_not_of(' ') - first + 1);
    }
    return "";
}

bool showsSplash(const nlohmann::json& s) { return textAt(s, 5, 33, 14) == "WELCOME TO THE"; }

TEST(LocationEditor, QuestionAskedAgainOrDeclined) {
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    {
        const auto s = m.run("Down Enter").lastKeyWait();
        EXPECT_EQ(textAt(s, 12, 2, question.size()), question);
        for (std::size_t i = 0; i < question.size(); ++i) {
            const int column = 2 + static_cast<int>(i);
            const bool key = (question[i] == 'E' || question[i] == 'N') && question[i + 1] == '>';
            EXPECT_EQ(fgAt(s, 12, column), key ? 12 : 14) << column;
            EXPECT_EQ(bgAt(s, 12, column), 1) << column;
        }
        EXPECT_EQ(bgAt(s, 1, 1), 1);
        EXPECT_EQ(s["cursor"],
                  (nlohmann::json{{"row", 12}, {"col", 79}, {"visible", true}, {"top", 4}}));
    }
    const std::pair<const char*, bool> keys[] = {
        {"Enter", false}, {"Down", false}, {"Home", false},  {"Ctrl+K", false},
        {"\"x\"", false}, {"PgDn", false}, {"Left", true},   {"Up", true},
        {"End", true},    {"Esc", true},   {"Ctrl+N", true}, {"Right", true},
    };
    for (auto [key, declined] : keys) {
        const auto s = m.run(std::string("Down Enter ") + key).lastKeyWait();
        if (declined) {
            EXPECT_TRUE(showsSplash(s)) << key;
            EXPECT_EQ(textAt(s, 18, 24, 27), "Active Location is Lakeside") << key;
            EXPECT_EQ(s["cursor"]["row"], 23) << key;
        } else {
            EXPECT_EQ(textAt(s, 12, 2, question.size()), question) << key;
        }
    }
    EXPECT_EQ(m.dir.read("LOCFILE.DAT"), lakesideFile);
}

// End files only coordinates that pass the form's checks: otherwise the
// first field that fails comes again with its message, and nothing is saved.
TEST(LocationEditor, NewLocationFiledWithEndInTheNameField) {
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    const ProgramRun run = m.run(R"(Down Enter "n" End)");
    const auto waits = keyWaits(run);
    ASSERT_GE(waits.size(), 2u);
    const auto& form = waits[waits.size() - 2];
    EXPECT_EQ(textAt(form, 22, 16, banner.size()), banner);
    EXPECT_EQ(textAt(form, 6, 25, 27), "Creating Location Data File");
    EXPECT_EQ(textAt(form, 8, 10, 19), "Location Name......");
    EXPECT_EQ(textAt(form, 8, 36, 24), std::string(24, ' '));
    EXPECT_EQ(rowText(form, 10), std::string(80, ' '));  // the other labels come with their fields
    EXPECT_EQ(fgAt(form, 8, 10), 14);
    EXPECT_EQ(bgAt(form, 25, 80), 1);
    EXPECT_EQ(form["cursor"],
              (nlohmann::json{{"row", 8}, {"col", 36}, {"visible", true}, {"top", 6}}));

    EXPECT_EQ(firstMessage(run), "16:Latitude Incorrect for Continental United States");
    EXPECT_EQ(run.lastKeyWait()["cursor"]["row"], 10);
    EXPECT_EQ(m.dir.read("LOCFILE.DAT"), lakesideFile);

    struct Case {
        std::string file;
        const char* keys;
        const char* message;
        int row;  // the field that comes again
    };
    const Case refused[] = {
        {lakesideFile, R"(Down Enter "n" "Camp" Enter "35" End)",
         "16:Longitude Incorrect for Continental United States", 12},
        {"Lakeside\r\n 60 \r\n-93.25 \r\nY\r\nYes\r\n", R"(Down Enter "e" End)",
         "16:Latitude Incorrect for Continental United States", 10},
    };
    for (const Case& c : refused) {
        m.dir.write("LOCFILE.DAT", c.file);
        const ProgramRun r = m.run(c.keys);
        EXPECT_EQ(firstMessage(r), c.message) << c.keys;
        EXPECT_EQ(r.lastKeyWait()["cursor"]["row"], c.row) << c.keys;
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), c.file) << c.keys;
    }
    // A record read with a positive longitude is converted on filing, as
    // Enter in its field does, and the second End files it.
    m.dir.write("LOCFILE.DAT", "Lakeside\r\n 44.5 \r\n 93.25 \r\nY\r\nYes\r\n");
    const ProgramRun converted = m.run(R"(Down Enter "e" End)");
    EXPECT_EQ(firstMessage(converted),
              "6:Longitude converted to Negative Value for Continental United States");
    EXPECT_EQ(textAt(converted.lastKeyWait(), 12, 36, 8), "-93.25  ");
    m.dir.write("LOCFILE.DAT", "Lakeside\r\n 44.5 \r\n 93.25 \r\nY\r\nYes\r\n");
    m.run(R"(Down Enter "e" End End)");
    EXPECT_EQ(m.dir.read("LOCFILE.DAT"), lakesideFile);
}

// Passing through every field with Enter keeps what the record held, the
// numbers as read and the daylight answer and flag as they were.
TEST(LocationEditor, PassingThroughTheFieldsKeepsTheirValues) {
    struct Case {
        std::string file;  // LOCFILE.DAT before
        const char* city;  // the city taken from the shipped list first, if any
        const char* latitudeShown;
        const char* longitudeShown;
        const char* daylightShown;
        const char* filed;
    };
    const Case cases[] = {
        {lakesideFile, nullptr, " 44.5", "-93.25", "Yes", lakesideFile},
        // Too long for the field, the number is shown cut short but kept whole.
        {"Harbor Point\r\n 42.3601 \r\n-71.05891 \r\nY\r\nYes\r\n", nullptr, " 42.3", "-71.05",
         "Yes", "Harbor Point\r\n 42.3601 \r\n-71.05891 \r\nY\r\nYes\r\n"},
        {lakesideFile, "1", " 34.75", "-92.29", "???",
         "Little Rock, AR\r\n 34.75 \r\n-92.29 \r\nY\r\n???\r\n"},
        {lakesideFile, "2", " 35.2", "-111.65", "???",
         "Flagstaff, AZ\r\n 35.2 \r\n-111.65 \r\nY\r\n???\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + (c.city ? c.city : ""));
        TestMachine m;
        m.dir.write("LOCFILE.DAT", c.file);
        m.dir.write("CITY_LOC.DAT", std::string(shippedCityFile()));
        if (c.city) m.run(std::string("Right Right Enter \"") + c.city + "\" Enter");
        const ProgramRun run = m.run(R"(Down Enter "e" Enter Enter Enter Enter End)");
        const auto waits = keyWaits(run);
        ASSERT_GE(waits.size(), 2u);
        const auto& s = waits[waits.size() - 2];  // the confirmation
        auto padded = [](std::string text, std::size_t length) {
            text.resize(length, ' ');
            return text;
        };
        EXPECT_EQ(textAt(s, 10, 10, 20), "Enter Latitude......");
        EXPECT_EQ(textAt(s, 10, 30, 6), "      ");
        EXPECT_EQ(textAt(s, 10, 36, 6), padded(c.latitudeShown, 6));
        EXPECT_EQ(textAt(s, 12, 10, 20), "Enter Longitude.....");
        EXPECT_EQ(textAt(s, 12, 36, 8), padded(c.longitudeShown, 8));
        EXPECT_EQ(textAt(s, 14, 10, 22), "Observe Daylight Time?");
        EXPECT_EQ(textAt(s, 14, 36, 3), c.daylightShown);
        EXPECT_EQ(textAt(s, 18, 10, prompt.size()), prompt);
        EXPECT_EQ(s["cursor"]["row"], 18);
        EXPECT_EQ(s["cursor"]["col"], 49);
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), c.filed);
    }
}

// What is filed is what the fields show, whatever the cursor did, and a
// field shows nothing that it does not hold.
TEST(LocationEditor, FiledAsShown) {
    const std::string longName = std::string(30, 'X') + std::string(20, 'Y');
    const std::string longNameFile = longName + "\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n";
    struct Case {
        std::string file;
        const char* keys;
        int row;  // the field to look at on the confirmation
        std::string shown;
        std::string filed;
    };
    const Case cases[] = {
        {lakesideFile, R"(Right Right Backspace End)", 8, "Lakeside" + std::string(16, ' '),
         lakesideFile},
        {lakesideFile, R"(Right Right "X" End)", 8, "Lakeside  X" + std::string(13, ' '),
         "Lakeside  X\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n"},
        // A number typed in full comes back in full.
        {lakesideFile,
         R"(Enter Enter Backspace Backspace Backspace Backspace Backspace Backspace )"
         R"("-100.123" Enter Up Enter Enter End)",
         12, "-100.123", "Lakeside\r\n 44.5 \r\n-100.123 \r\nY\r\nYes\r\n"},
        // The longitude field is cleared whole before it is drawn again.
        {lakesideFile,
         R"(Enter Enter Backspace Backspace Backspace Backspace Backspace Backspace )"
         R"("-80.0000" Enter Up End)",
         12, "-80     ", "Lakeside\r\n 44.5 \r\n-80 \r\nY\r\nYes\r\n"},
        // A name longer than its field is kept whole until it is edited; the
        // field shows its first 24 characters and nothing beyond.
        {longNameFile, R"("Z" End)", 8, std::string(24, 'X') + std::string(21, ' '), longNameFile},
        {longNameFile, R"(Backspace End)", 8, std::string(23, 'X') + std::string(22, ' '),
         std::string(23, 'X') + "\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n"},
        // A name is shown as it is held, also one that reads like the number 0.
        {" 0\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n", R"(Right End)", 8, " 0" + std::string(22, ' '),
         " 0\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TestMachine m;
        m.dir.write("LOCFILE.DAT", c.file);
        const ProgramRun run = m.run(std::string(R"(Down Enter "e" )") + c.keys);
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), c.filed);
        // The last screen of the form, before the banner went.
        const auto waits = keyWaits(run);
        const nlohmann::json* form = nullptr;
        for (const auto& w : waits)
            if (textAt(w, 22, 16, banner.size()) == banner) form = &w;
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(textAt(*form, c.row, 36, c.shown.size()), c.shown);
        EXPECT_EQ(rowText(*form, c.row + 1), std::string(80, ' '));
    }
}

// Where the keys lead: the row of the cursor names the field (18 is the confirmation).
TEST(LocationEditor, MovesBetweenFieldsAndTheConfirmation) {
    const std::pair<const char*, int> cases[] = {
        {"Enter", 10},
        {"Down", 10},
        {"PgDn", 10},  // no code of its own: the 0 left by "e" moves on
        {"Up", 8},
        {"Ctrl+B", 8},
        {"Home", 8},
        {"Enter Up", 8},
        {"Enter CtrlLeft", 10},
        {"Enter Enter Up", 10},
        {"Enter Enter Enter Up", 12},
        {"Enter Enter Enter Ctrl+K", 8},
        {"Enter Up PgDn", 8},     // Up is still in force
        {"Enter Up Ext:146", 8},  // ... and after Ctrl+Ins
        {"Enter F1", 12},         // a function key: Enter in force
        {"Enter Enter Enter Enter", 18},
        {"Enter Enter Enter Enter Enter", 18},
        {"Enter Enter Enter Enter \"x\" Left", 18},
        {"Enter Enter Enter Enter Home", 8},
        {"Enter Enter Enter Enter Home PgDn", 8},  // the key reader's Home is in force
    };
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    for (auto [keys, row] : cases) {
        const auto s = m.run(std::string(R"(Down Enter "e" )") + keys).lastKeyWait();
        EXPECT_EQ(s["cursor"]["row"], row) << keys;
        if (row == 18) {
            EXPECT_EQ(textAt(s, 18, 10, prompt.size()), prompt) << keys;
        }
    }
    EXPECT_EQ(m.dir.read("LOCFILE.DAT"), lakesideFile);
}

TEST(LocationEditor, CoordinatesOutOfRangeAreAskedAgain) {
    const std::string lat = R"(Down Enter "n" Enter )";
    const std::string lon = R"(Down Enter "n" Enter "45" Enter )";
    const std::string latitudeWrong = "16:Latitude Incorrect for Continental United States";
    const std::string longitudeWrong = "16:Longitude Incorrect for Continental United States";
    const std::string converted =
        "6:Longitude converted to Negative Value for Continental United States";
    struct Case {
        std::string keys;
        std::string message;
        int row;            // where the cursor stands afterwards
        const char* shown;  // the field's cells then
    };
    const Case cases[] = {
        {lat + "Enter", latitudeWrong, 10, "      "},  // empty is 0
        {lat + R"("60" Enter)", latitudeWrong, 10, " 60   "},
        {lat + R"("19.9" Up)", latitudeWrong, 10, " 19.9 "},
        {lat + R"("50.1" Esc)", latitudeWrong, 10, " 50.1 "},    // not even Esc leaves it
        {lat + R"("1E99" Enter)", latitudeWrong, 10, "      "},  // too large: nothing stored
        {lat + R"("20" Enter)", "", 12, "        "},
        {lat + R"("50" Enter)", "", 12, "        "},
        {lon + "Enter", longitudeWrong, 12, "        "},
        {lon + R"("-130" Enter)", longitudeWrong, 12, "-130    "},
        {lon + R"("-59.9" Esc)", longitudeWrong, 12, "-59.9   "},
        {lon + R"("-1E99" Enter)", longitudeWrong, 12, "        "},
        {lon + R"("-125" Enter)", "", 14, "???"},
        {lon + R"("-60" Enter)", "", 14, "???"},
        {lon + R"("80" Enter)", converted, 12, "-80     "},
        {lon + R"("125" Esc)", converted, 12, "-125    "},
        {lon + R"("80" Enter Enter)", converted, 14, "???"},  // the second key moves on
    };
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    for (const Case& c : cases) {
        const ProgramRun run = m.run(c.keys);
        EXPECT_EQ(firstMessage(run), c.message) << c.keys;
        const auto& s = run.lastKeyWait();
        EXPECT_EQ(s["cursor"]["row"], c.row) << c.keys;
        EXPECT_EQ(textAt(s, c.row, 36, std::string(c.shown).size()), c.shown) << c.keys;
        EXPECT_EQ(s["bells"], 0) << c.keys;
    }
    EXPECT_EQ(m.dir.read("LOCFILE.DAT"), lakesideFile);
}

TEST(LocationEditor, NewLocationTypedAndFiledWithEscAtTheConfirmation) {
    TestMachine m;
    const ProgramRun run =
        m.run(R"(Down Enter "n" "Lakeside" Enter "44.5" Enter "93.25" Enter Enter )"
              R"(Backspace Backspace Backspace "yes" Enter Esc)");
    EXPECT_EQ(m.dir.read("LOCFILE.DAT"), "Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nyes\r\n");
    const auto& s = run.lastKeyWait();
    EXPECT_TRUE(showsSplash(s));
    EXPECT_EQ(textAt(s, 18, 24, 27), "Active Location is Lakeside");
}

// Once decided, the daylight field shows over its whole width what is kept,
// and it takes no character that LOCFILE.DAT could not keep in the answer.
TEST(LocationEditor, DaylightAnswers) {
    struct Case {
        const char* keys;  // typed into the emptied field
        const char* shown;
        const char* lines;  // daylight flag and text in LOCFILE.DAT
        int bells;
    };
    const Case cases[] = {
        {"", "No ", "N\r\nNo\r\n", 0},
        {R"("yes")", "yes", "Y\r\nyes\r\n", 0},
        {R"("Y")", "Y  ", "Y\r\nY\r\n", 0},
        {R"("n")", "No ", "N\r\nNo\r\n", 0},
        {R"("???")", "No ", "N\r\nNo\r\n", 0},
        {R"("Ja")", "No ", "N\r\nNo\r\n", 0},
        // A comma or a quotation mark is kept; both in one answer are not.
        {R"("Y,s")", "Y,s", "\"Y\"\r\n\"Y,s\"\r\n", 0},
        {R"("Y,\"")", "Y, ", "\"Y\"\r\n\"Y,\"\r\n", 1},
        {R"("y\",")", "y\" ", "Y\r\ny\"\r\n", 1},
        {R"("Y\"" Left Ins ",")", "Y\" ", "Y\r\nY\"\r\n", 1},
        // Whatever comes last: here the Y that would make the answer kept.
        {R"(" ,\"" Left Left Left "Y")", "No ", "N\r\nNo\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TestMachine m;
        m.dir.write("LOCFILE.DAT", lakesideFile);
        const ProgramRun run = m.run(
            std::string(R"(Down Enter "e" Enter Enter Enter Backspace Backspace Backspace )") +
            c.keys + " Enter End");
        const auto waits = keyWaits(run);
        ASSERT_GE(waits.size(), 2u);
        EXPECT_EQ(textAt(waits[waits.size() - 2], 14, 36, 3), c.shown);
        int bells = 0;
        for (const auto& w : run.snapshots) bells += w["bells"].get<int>();
        EXPECT_EQ(bells, c.bells);
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"),
                  std::string("Lakeside\r\n 44.5 \r\n-93.25 \r\n") + c.lines);
    }
}

// The "???" of a location not yet answered gives way to the first typed
// character, as long as no key has changed it.
TEST(LocationEditor, UntouchedDaylightQuestionGivesWayToTheAnswer) {
    struct Case {
        const char* typed;
        const char* shown;
        const char* lines;  // daylight flag and text in LOCFILE.DAT
    };
    const Case cases[] = {
        {R"("Y")", "Y  ", "Y\r\nY\r\n"},
        {R"("yes")", "yes", "Y\r\nyes\r\n"},
        {R"(Left Left "Y")", "Y  ", "Y\r\nY\r\n"},
        {R"("n")", "No ", "N\r\nNo\r\n"},
        {"", "???", "N\r\n???\r\n"},
        {R"(Backspace "Y")", "No ", "N\r\nNo\r\n"},  // changed first: typed over as before
    };
    for (const Case& c : cases) {
        TestMachine m;
        const ProgramRun run = m.run(std::string(R"("n" "Camp" Enter "35" Enter "-100" Enter )") +
                                     c.typed + " Enter End");
        const auto waits = keyWaits(run);
        ASSERT_GE(waits.size(), 2u);
        EXPECT_EQ(textAt(waits[waits.size() - 2], 14, 36, 3), c.shown) << c.typed;
        int bells = 0;
        for (const auto& w : run.snapshots) bells += w["bells"].get<int>();
        EXPECT_EQ(bells, 0) << c.typed;
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), std::string("Camp\r\n 35 \r\n-100 \r\n") + c.lines)
            << c.typed;
    }
}

// A flag of an old file that is neither "Y" nor "N" is filed by the answer
// it is kept with, as the form reads an answer.
TEST(LocationEditor, FlagNeitherYNorNFiledByItsAnswer) {
    const std::pair<const char*, const char*> cases[] = {
        {"X\r\nYes\r\n", "Y\r\nYes\r\n"},
        {"y\r\n???\r\n", "N\r\n???\r\n"},
        {"\"\"\r\nJa\r\n", "N\r\nJa\r\n"},
    };
    const std::string head = "Lakeside\r\n 44.5 \r\n-93.25 \r\n";
    for (const char* keys :
         {R"(Down Enter "e" End)", R"(Down Enter "e" Enter Enter Enter Enter End)"}) {
        for (auto [lines, filed] : cases) {
            TestMachine m;
            m.dir.write("LOCFILE.DAT", head + lines);
            m.run(keys);
            EXPECT_EQ(m.dir.read("LOCFILE.DAT"), head + filed) << keys << " " << lines;
        }
    }
}

// A hand-edited number with more digits than the file's print form keeps is
// rewritten at start, and the form checks the value of the rewritten text,
// the value it shows.
TEST(LocationEditor, HandEditedDigitsCheckedAsRewritten) {
    struct Case {
        const char* numbers;  // lines 2 and 3 of LOCFILE.DAT
        const char* latitudeShown;
        const char* longitudeShown;
        const char* filed;
    };
    const Case cases[] = {
        {" 50.000002 \r\n-93.25 \r\n", " 50   ", "-93.25  ", " 50 \r\n-93.25 \r\n"},
        {" 19.999998 \r\n-59.999998 \r\n", " 20   ", "-60     ", " 20 \r\n-60 \r\n"},
        {" 44.5 \r\n-125.000004 \r\n", " 44.5 ", "-125    ", " 44.5 \r\n-125 \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers);
        TestMachine m;
        const std::string handEdited = std::string("Lakeside\r\n") + c.numbers + "Y\r\nYes\r\n";
        // Esc in a field leaves the form at once.
        m.dir.write("LOCFILE.DAT", handEdited);
        EXPECT_TRUE(showsSplash(m.run(R"(Down Enter "e" Enter Esc)").lastKeyWait()));
        m.dir.write("LOCFILE.DAT", handEdited);
        const ProgramRun run = m.run(R"(Down Enter "e" Enter Enter Enter Enter End)");
        EXPECT_EQ(firstMessage(run), "");
        const auto waits = keyWaits(run);
        ASSERT_GE(waits.size(), 2u);
        const auto& s = waits[waits.size() - 2];  // the confirmation
        EXPECT_EQ(textAt(s, 10, 36, 6), c.latitudeShown);
        EXPECT_EQ(textAt(s, 12, 36, 8), c.longitudeShown);
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"),
                  std::string("Lakeside\r\n") + c.filed + "Y\r\nYes\r\n");
    }
}

TEST(LocationEditor, EscInAFieldAbandonsTheEdits) {
    const char* scripts[] = {
        R"(Down Enter "e" "ville" Esc)",
        R"(Down Enter "e" "ville" Enter Backspace Backspace Backspace Backspace "30" Enter Esc)",
        R"(Down Enter "n" Enter "30" Enter "-80" Enter "Y" Esc)",
    };
    for (const char* script : scripts) {
        TestMachine m;
        m.dir.write("LOCFILE.DAT", lakesideFile);
        const auto s = m.run(script).lastKeyWait();
        EXPECT_TRUE(showsSplash(s)) << script;
        EXPECT_EQ(textAt(s, 18, 24, 28), "Active Location is Lakeside ") << script;
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), lakesideFile) << script;
    }
}

TEST(LocationEditor, MissingFileOpensTheEditorAtStart) {
    {
        TestMachine m;
        const auto s = m.run("").lastKeyWait();
        EXPECT_EQ(textAt(s, 12, 2, question.size()), question);
    }
    {
        // Declined: the splash screen with the empty record; nothing written,
        // so the next start opens the editor again.
        TestMachine m;
        const auto s = m.run("Esc").lastKeyWait();
        EXPECT_TRUE(showsSplash(s));
        EXPECT_EQ(rowText(s, 18).substr(23), "Active Location is" + std::string(39, ' '));
        EXPECT_EQ(textAt(s, 24, 11, 17), "UPDATE LOCATION -");
        EXPECT_FALSE(m.dir.exists("LOCFILE.DAT"));
        EXPECT_EQ(textAt(m.run("").lastKeyWait(), 12, 2, question.size()), question);
    }
    {
        // Filed: the program starts again and reads the new file.
        TestMachine m;
        const auto s = m.run(R"("n" "Camp" Enter "35" Enter "-100" End)").lastKeyWait();
        EXPECT_EQ(m.dir.read("LOCFILE.DAT"), "Camp\r\n 35 \r\n-100 \r\nN\r\n???\r\n");
        EXPECT_TRUE(showsSplash(s));
        EXPECT_EQ(textAt(s, 18, 24, 23), "Active Location is Camp");
    }
    {
        // Edited from the empty record of the failed load, the daylight
        // answer never given or left empty is "No".
        const std::pair<const char*, const char*> cases[] = {
            {R"("e" "Camp" Enter "35" Enter "-100" End)", "   "},  // the field never shown
            {R"("e" "Camp" Enter "35" Enter "-100" Enter Enter End)", "No "},
        };
        for (auto [script, shown] : cases) {
            TestMachine m;
            const ProgramRun run = m.run(script);
            EXPECT_EQ(m.dir.read("LOCFILE.DAT"), "Camp\r\n 35 \r\n-100 \r\nN\r\nNo\r\n") << script;
            const auto waits = keyWaits(run);
            ASSERT_GE(waits.size(), 2u);
            EXPECT_EQ(textAt(waits[waits.size() - 2], 14, 36, 3), shown) << script;
        }
    }
    {
        // A file cut short: the editor starts from what was read.
        TestMachine m;
        m.dir.write("LOCFILE.DAT", "Lakeside\r\n 44.5 \r\n");
        const auto s = m.run(R"("e")").lastKeyWait();
        EXPECT_EQ(textAt(s, 8, 36, 9), "Lakeside ");
    }
}

}  // namespace
}  // namespace quorvale::testing
