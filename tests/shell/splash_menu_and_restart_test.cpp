// The splash screen, the menu, restarts, the error screen and the exit, as a
// person would see them.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>

#include "core/screen_services.h"
#include "shell/main_menu.h"
#include "support/program_run.h"

namespace quorvale::testing {
namespace {

// Checks the program from its start to its exit through screen snapshots, and through hand-made
// keyboards where a fault or thousands of restarts must be provoked. Such a keyboard is also the
// clock and is given to the session in both roles, so it meets key waits and pauses in order; it
// ends the run by throwing ScriptExhausted, which run reports as scriptRanOut. The screen helpers
// count rows and columns from 1, the cells array from 0: row 25 is cells[24].
struct Expected {
    int row, column;
    const char* text;
    int fg, bg;
};

TEST(SplashScreen, TextsPositionsAndColours) {
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    ProgramRun run = m.run("");
    // With no keys the script runs out at the menu's first wait, which ends the run with 3; "EXIT
    // TO DOS -" gives 0.
    ASSERT_EQ(run.status, 3);
    const auto& s = run.lastKeyWait();
    const Expected texts[] = {
        {5, 33, "WELCOME TO THE", 14, 0},
        {7, 25, "ORVANDE ASSOCIATES FISHING PROGRAMS", 14, 0},
        {11, 29, "-: QUORVALE :-", 14, 0},
        {14, 31, "   VERSION 2.0   ", 14, 0},
        {18, 24, "Active Location is Lakeside", 12, 0},
        {20, 35, "--:MENU:--", 10, 0},
        {23, 11, "BEGIN EXECUTION -", 10, 0},
        {24, 11, "UPDATE LOCATION -", 10, 0},
        {23, 33, "RUN DATE BLOCK -", 10, 0},
        {24, 33, "PRINT PRIME TIMES -", 10, 0},
        {23, 57, "CITY FILE -", 10, 0},
        {24, 57, "EXIT TO DOS -", 10, 0},
    };
    int written = 0;
    for (const Expected& e : texts) {
        const std::string text = e.text;
        EXPECT_EQ(textAt(s, e.row, e.column, text.size()), text);
        // Blanks are checked too: those around VERSION 2.0 carry the text's colours.
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_EQ(fgAt(s, e.row, e.column + static_cast<int>(i)), e.fg) << e.text;
            EXPECT_EQ(bgAt(s, e.row, e.column + static_cast<int>(i)), e.bg) << e.text;
        }
        written += static_cast<int>(text.size());
    }
    // Nothing else on the screen but blanks.
    int nonBlank = 0;
    for (int row = 1; row <= 25; ++row)
        for (char c : rowText(s, row)) nonBlank += c != ' ';
    int expectedNonBlank = 0;
    for (const Expected& e : texts)
        for (const char* c = e.text; *c; ++c) expectedNonBlank += *c != ' ';
    // Each text was found in its place above, so equal totals leave no room for a stray character
    // elsewhere.
    EXPECT_EQ(nonBlank, expectedNonBlank);
    // The cursor sits right after "BEGIN EXECUTION -": 11 + 17 = 28.
    EXPECT_EQ(s["cursor"],
              (nlohmann::json{{"row", 23}, {"col", 28}, {"visible", true}, {"top", 4}}));
    EXPECT_EQ(s["mode"], "text");
}

TEST(SplashScreen, EmptyNameShowsNothingAfterTheLabel) {
    TestMachine m;
    m.dir.write("LOCFILE.DAT", "\r\n 0 \r\n 0 \r\nN\r\nNo\r\n");
    ProgramRun run = m.run("");
    const auto& s = run.lastKeyWait();
    EXPECT_EQ(textAt(s, 18, 24, 21), "Active Location is   ");
    EXPECT_EQ(fgAt(s, 18, 42), 12);  // the blank after "is"
    EXPECT_EQ(fgAt(s, 18, 43), 14);  // cleared, nothing written after it
}

// The cursor cell of each entry, and where each arrow key takes it.
TEST(MainMenu, MovesFromEveryEntry) {
    struct Move {
        int from;
        const char* key;
        int to;
    };
    // Entries are numbered down the columns, two to each of three columns. Up and Down step
    // through the numbers and wrap between 6 and 1. Right walks along a row and on to the next, 1
    // 3 5 2 4 6, and Left goes the same way back. The other keys listed leave the entry as it is.
    const Move moves[] = {
        {1, "Down", 2},  {2, "Down", 3},  {3, "Down", 4},  {4, "Down", 5},  {5, "Down", 6},
        {6, "Down", 1},  {1, "Up", 6},    {2, "Up", 1},    {3, "Up", 2},    {6, "Up", 5},
        {1, "Right", 3}, {3, "Right", 5}, {5, "Right", 2}, {2, "Right", 4}, {4, "Right", 6},
        {6, "Right", 1}, {1, "Left", 6},  {6, "Left", 4},  {4, "Left", 2},  {2, "Left", 5},
        {5, "Left", 3},  {3, "Left", 1},  {4, "\"x\"", 4}, {4, "F1", 4},    {4, "PgUp", 4},
        {4, "PgDn", 4},  {4, "\"7\"", 4}, {4, "Ins", 4},
    };
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    for (const Move& move : moves) {
        std::string script;
        for (int i = 1; i < move.from; ++i) script += "Down ";
        script += move.key;
        ProgramRun run = m.run(script);
        const auto& s = run.lastKeyWait();
        const MenuEntry& e = menuEntries[move.to - 1];
        EXPECT_EQ(s["cursor"]["row"], e.cursorRow) << move.from << " " << move.key;
        EXPECT_EQ(s["cursor"]["col"], e.cursorColumn) << move.from << " " << move.key;
        EXPECT_EQ(s["cursor"]["top"], 4);
    }
}

TEST(MainMenu, RestartKeysReadTheLocationAgain) {
    for (const char* key : {"End", "Esc", "Home", "Ctrl+N", "Ctrl+K"}) {
        TestMachine m;
        m.dir.write("LOCFILE.DAT", lakesideFile);
        // These moves go by way of entries 2 and 3 to entry 5. It shares row 23 with entry 1, so
        // the column check is what tells a restart from a key that did nothing.
        ProgramRun run = m.run(std::string("Down Down Right ") + key);
        const auto& s = run.lastKeyWait();
        EXPECT_EQ(s["cursor"]["row"], 23) << key;
        EXPECT_EQ(s["cursor"]["col"], 28) << key;
        EXPECT_EQ(textAt(s, 18, 24, 27), "Active Location is Lakeside");
    }
}

TEST(MainMenu, ExitClearsTheScreenInTheMenuColours) {
    TestMachine m;
    m.dir.write("LOCFILE.DAT", lakesideFile);
    // Up from the first entry wraps to "EXIT TO DOS -". The typed word stays unread, as the
    // program has ended.
    ProgramRun run = m.run("Up Enter \"ignored\"");
    EXPECT_EQ(run.status, 0);
    // No key wait follows the clearing, so the end snapshot is the one to look at.
    const auto& s = run.last();
    EXPECT_EQ(s["reason"], "end");
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowText(s, row), std::string(80, ' '));
        EXPECT_EQ(fgAt(s, row, 40), 10);
        EXPECT_EQ(bgAt(s, row, 40), 0);
    }
}

// A keyboard that fails the first key wait as a platform fault would.
class FailingOnce final : public Keyboard, public Clock {
  public:
    std::vector<std::pair<std::string, int>> events;  // ("pause", ms) or ("key", 0)
    // Points at the session's own screen. It must be set before run, since pause reads through it.
    PcTextScreen* screen = nullptr;
    std::vector<std::string> row25;
    int keyWaits = 0;
    KeyPress waitKey() override {
        events.emplace_back("key", 0);
        // The first wait fails; the second, reached after the error screen, ends the run.
        if (++keyWaits == 1) throw PlatformFailure{53, 710};
        throw ScriptExhausted{};
    }
    void pause(int ms) override {
        events.emplace_back("pause", ms);
        std::string line;
        for (const TextCell& c : screen->cells[24]) line += static_cast<char>(c.character);
        row25.push_back(line);
    }
};

TEST(ErrorScreen, ShowsCodeAndPositionThreeTimesThenRestarts) {
    TempDir dir;
    dir.write("LOCFILE.DAT", lakesideFile);
    FailingOnce keys;
    ProgramSession session(
        keys, keys,
        {.dataDirectory = dir.path(), .printer = {}, .printerSink = nullptr, .fileCalls = nullptr});
    Machine& machine = session.machine();
    keys.screen = &machine.text;
    EXPECT_EQ(session.run(), ExitStatus::scriptRanOut);
    // Three times 1000 ms with the message and 250 ms without, between the wait that failed and
    // the one after the restart.
    const std::vector<std::pair<std::string, int>> expected = {
        {"key", 0},     {"pause", 1000}, {"pause", 250}, {"pause", 1000},
        {"pause", 250}, {"pause", 1000}, {"pause", 250}, {"key", 0}};
    EXPECT_EQ(keys.events, expected);
    const std::string line = "ERROR-  53  IN LINE  710 ";
    // Pauses 0, 2 and 4 find the message, 1, 3 and 5 the wiped row. Index 24 in the line is column
    // 25.
    for (int i = 0; i < 6; i += 2) {
        EXPECT_EQ(keys.row25[i].substr(24, line.size()), line);
        EXPECT_EQ(keys.row25[i + 1], std::string(80, ' '));
    }
    // After the error screen the program has started again: splash and menu.
    EXPECT_EQ(characterAt(machine.text, 5, 33), 'W');
    EXPECT_EQ(machine.text.cursor.row, 23);
    EXPECT_EQ(machine.text.cursor.column, 28);
}

TEST(MessageLine, CentredBlinkingThreeTimes) {
    const std::pair<const char*, int> columns[] = {
        {"END DATE LESS THAN START DATE", 26},
        {"DATE ERROR", 35},
        {"Latitude Incorrect for Continental United States", 16},
        {"Longitude Incorrect for Continental United States", 16},
        {"Longitude converted to Negative Value for Continental United States", 6},
    };
    // The expected column is half of 80 less the length, with a half going to the even number: 29
    // characters give 25.5 and so 26, 67 give 6.5 and so 6.
    for (auto [text, column] : columns) EXPECT_EQ(messageColumn(std::string(text).size()), column);

    std::vector<KeyPress> none;
    HeadlessFrontend frontend(none);
    Machine machine(frontend, frontend);
    std::vector<std::string> shown;
    frontend.onSnapshot = [&](const std::string&, double) {
        std::string line;
        for (const TextCell& c : machine.text.cells[24]) line += static_cast<char>(c.character);
        shown.push_back(line);
    };
    Context ctx(machine);
    showMessage(ctx, "DATE ERROR");
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0].substr(34, 10), "DATE ERROR");
    EXPECT_EQ(shown[1], std::string(80, ' '));
    EXPECT_DOUBLE_EQ(frontend.time_s(), 3.75);
    EXPECT_EQ(machine.text.cells[24][34].foreground, 14);
    EXPECT_EQ(machine.text.cells[24][44].background, 1);  // length + 1 blanks
    EXPECT_EQ(machine.text.cells[24][45].background, 0);
    // Wiping writes 11 blanks from column 35 and leaves the cursor behind them: 35 + 11 = 46.
    EXPECT_EQ(machine.text.cursor.column, 46);
    EXPECT_EQ(machine.text.foreground, 14);
    EXPECT_EQ(machine.text.background, 1);
}

// A restart is a return to the top of one loop: 10,000 of them leave the
// stack where it was and the heap as large as it was.
class DepthProbe final : public Keyboard, public Clock {
  public:
    int keys = 0, total = 0;
    std::uintptr_t firstStack = 0, maxDepth = 0;
    std::size_t heapAt100 = 0, heapAtEnd = 0;
    KeyPress waitKey() override {
        char marker;
        auto here = reinterpret_cast<std::uintptr_t>(&marker);
        if (keys == 0) firstStack = here;
        // The stack is taken to grow towards lower addresses, so a wait reached through deeper
        // calls lies below the first. The comparison keeps a shallower one from wrapping round in
        // the unsigned subtraction.
        maxDepth = std::max(maxDepth, firstStack > here ? firstStack - here : 0);
        // Taken after 100 restarts, so that what the first ones allocate once and keep does not
        // count as growth.
        if (keys == 100) heapAt100 = mallinfo2().uordblks;
        if (keys == total) {
            heapAtEnd = mallinfo2().uordblks;
            throw ScriptExhausted{};
        }
        ++keys;
        return charKey(27);  // Esc in the menu: restart
    }
    void pause(int) override {}
};

TEST(Restart, TenThousandRestartsStayFlat) {
    TempDir dir;
    dir.write("LOCFILE.DAT", lakesideFile);
    DepthProbe probe;
    probe.total = 10000;
    ProgramSession session(
        probe, probe,
        {.dataDirectory = dir.path(), .printer = {}, .printerSink = nullptr, .fileCalls = nullptr});
    EXPECT_EQ(session.run(), ExitStatus::scriptRanOut);
    EXPECT_EQ(probe.maxDepth, 0u);
    // 4096 bytes over the 9,900 restarts in between is under half a byte each, so even one byte
    // lost per restart would fail.
    EXPECT_LT(probe.heapAtEnd, probe.heapAt100 + 4096);
}

}  // namespace
}  // namespace quorvale::testing
