// Random key presses through the whole program, over random data files, with
// the machine checked after every key: the cursor on the screen, row 25 never
// scrolled, every key read in the end, memory flat, LOCFILE.DAT always a file
// the next start reads.
//
// The suite runs a short soak; `make soak` a long one:
//   QUORVALE_SOAK_KEYS  keys to press (default 20000)
//   QUORVALE_SOAK_SEED  the seed of the run (default 1); a failure names it,
//                       and the same seed runs the same keys over the same files.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/program_session.h"
#include "core/number_text.h"
#include "locations/city_file.h"
#include "locations/location_file.h"
#include "platform/failure.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

// No key wait comes after more pauses than this: the error screen has six,
// a message six, and a field that keeps refusing its text asks for a key
// after each message.
constexpr int mostPausesBetweenKeys = 60;
// A command this long without a key wait or a pause has hung.
constexpr auto longestStepWithoutKeyOrPause = std::chrono::seconds(60);

uint64_t environmentNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 10) : fallback;
}

// The keys pressed are done: the run stops at the next key wait.
struct SoakDone {};

// A printer that only counts, so a long soak keeps no printed text.
class CountingPrinter final : public PrinterSink {
  public:
    void writeJobPart(const std::string& lines) override { taken += lines.size(); }
    void finishJob() override { ++jobs; }
    void abandonJob() override {}
    uint64_t taken = 0;
    uint64_t jobs = 0;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

// The screens the soak tells apart, so that it can type what a person
// would there (more often than not) and count where its keys went.
enum class Screen {
    menu,
    editorQuestion,
    editorName,
    editorLatitude,
    editorLongitude,
    editorDaylight,
    editorConfirmation,
    cityList,
    dateEntry,
    dateConfirmation,
    yesNoQuestion,
    chart,
    table,
    other,
};

constexpr std::size_t screenCount = static_cast<std::size_t>(Screen::other) + 1;
// The screens the walk knows the way to: all but "other".
constexpr std::size_t routedScreens = screenCount - 1;
constexpr const char* screenNames[screenCount] = {
    "menu",
    "location editor question",
    "location name",
    "latitude",
    "longitude",
    "daylight answer",
    "filing the location",
    "city list",
    "date entry",
    "date confirmation",
    "yes/no question",
    "forecast chart",
    "prime-times table",
    "other",
};

// The soak's data directory, in memory where the machine has one (TempDir):
// every start writes LOCFILE.DAT and flushes it to the disk, which on a real
// disk would take most of the soak's time. The soak cannot run without it.
class DataDirectory : public TempDir {
  public:
    DataDirectory() {
        if (path().empty()) throw std::runtime_error("no directory for the soak");
    }
};

// Keys and data files drawn from one seeded generator.
class RandomInput {
  public:
    explicit RandomInput(uint64_t seed) : random_(seed) {}

    // The next key on a screen, given how many key waits each screen has
    // had so far: the walk is steered so that every screen gets a fair
    // share of the keys. From the menu it mostly takes the way to one of
    // the screens that have had the fewest; there it presses a handful of
    // keys, and once they are pressed or it has left that screen, it takes
    // the way back to the menu. Now and then it wanders from the menu with
    // any keys, wherever they lead, so that the ways no route takes are
    // walked too.
    KeyPress nextKey(Screen screen, const std::array<uint64_t, screenCount>& seen) {
        // A menu just come to has its cursor on the first entry.
        const bool menuJustShown = screen == Screen::menu && lastScreen_ != Screen::menu;
        if (screen != lastScreen_) wayOutFrom_.reset();
        lastScreen_ = screen;
        if (queued_.empty()) {
            if (routeTo_) {
                ++routesTaken[static_cast<std::size_t>(*routeTo_)];
                if (screen == *routeTo_) ++routesArrived[static_cast<std::size_t>(*routeTo_)];
                destination_ = routeTo_;
                routeTo_.reset();
            }
            if (screen == Screen::menu && (destination_ || actionsLeft_ == 0)) {
                destination_.reset();
                actionsLeft_ = 1 + below(12);
                if (below(8) != 0) queueRoute(seen, menuJustShown);
            }
            if (queued_.empty()) {
                const bool stays = actionsLeft_ > 0 && (!destination_ || screen == *destination_);
                if (stays) {
                    --actionsLeft_;
                    if (destination_ && below(4) != 0)
                        queueEditingKeys(screen);
                    else
                        queueKeys(screen);
                } else {
                    actionsLeft_ = 0;
                    queueWayOut(screen);
                }
            }
        }
        const KeyPress key = queued_.front();
        queued_.pop_front();
        return key;
    }

    // Missing, valid, a valid one damaged, or any bytes at all.
    std::optional<std::string> locationFile() {
        switch (below(8)) {
            case 0:
                return std::nullopt;
            case 1:
                return anyBytes(below(80));
            case 2:
                return damaged(validLocation());
            default:
                return validLocation();
        }
    }
    std::optional<std::string> cityFile(const std::string& shipped) {
        switch (below(8)) {
            case 0:
                return std::nullopt;
            case 1:
                return anyBytes(below(400));
            case 2:
                return damaged(shipped);
            case 3:
                return validCities(below(120));
            default:
                return shipped;
        }
    }
    bool oneIn(uint32_t n) { return below(n) == 0; }
    // The routes taken to each screen, and how many of them arrived there.
    std::array<uint64_t, screenCount> routesTaken{}, routesArrived{};

  private:
    uint32_t below(uint32_t n) { return static_cast<uint32_t>(random_() % n); }
    char anyOf(std::string_view characters) { return characters[below(characters.size())]; }

    // Keys that leave a screen for the menu. The editor files what it
    // holds (End, then End again), over a coordinate typed in range where
    // the field holds one: no key leaves such a field until it does. A
    // yes/no question takes its answer, and the other screens go back (Esc)
    // or restart (End, Home), or take the key that goes on.
    void queueWayOut(Screen screen) {
        switch (screen) {
            case Screen::editorLatitude:
            case Screen::editorLongitude:
                // End, and where the field came back, a coordinate in range.
                if (wayOutFrom_ == screen) {
                    clearField();
                    type(screen == Screen::editorLatitude ? "35.5" : "-90.25");
                }
                queued_.push_back(extKey(ScanCode::end));
                wayOutFrom_ = screen;
                return;
            case Screen::editorName:
            case Screen::editorDaylight:
            case Screen::editorConfirmation:
                queued_.insert(queued_.end(), {extKey(ScanCode::end), extKey(ScanCode::end)});
                return;
            case Screen::yesNoQuestion:
                queued_.insert(queued_.end(), {charKey(below(2) ? 'Y' : 'N'), charKey(13)});
                return;
            case Screen::dateEntry:
            case Screen::cityList:
                queued_.push_back(charKey(27));
                return;
            default:
                break;
        }
        static constexpr KeyPress waysOut[] = {charKey(27), extKey(ScanCode::home),
                                               extKey(ScanCode::end), charKey(13)};
        queued_.push_back(waysOut[below(std::size(waysOut))]);
    }

    // Right to the field's end, then Backspace over all of it.
    void clearField() {
        for (int i = 0; i < 9; ++i) queued_.push_back(extKey(ScanCode::right));
        for (int i = 0; i < 9; ++i) queued_.push_back(charKey(8));
    }

    // The keys from the menu to a screen, for the screens one can be taken
    // to (all but "other").
    void queueRoute(const std::array<uint64_t, screenCount>& seen, bool menuJustShown) {
        // Of three screens drawn at random, the one that has had the fewest keys.
        Screen to = Screen::menu;
        for (int draw = 0; draw < 3; ++draw) {
            const auto drawn = static_cast<Screen>(1 + below(routedScreens - 1));
            if (to == Screen::menu ||
                seen[static_cast<std::size_t>(drawn)] < seen[static_cast<std::size_t>(to)])
                to = drawn;
        }
        routeTo_ = to;
        const KeyPress enter = charKey(13), down = extKey(ScanCode::down),
                       right = extKey(ScanCode::right);
        const uint32_t month = 1 + below(8), day = 1 + below(8), year = below(100);
        const auto date = [&](uint32_t m, uint32_t d) {
            char text[16];
            std::snprintf(text, sizeof text, "%u/%u/%02u", m, d, year);
            type(text);
            queued_.push_back(enter);
        };
        // A block of days the given months later, up to 20 days more: the
        // charts are a key wait each, the table one a page.
        const auto block = [&](uint32_t months) {
            date(month, day);
            queued_.push_back(charKey('x'));
            date(month + months, day + 1 + below(20));
            queued_.push_back(charKey('x'));
        };
        const auto editor = [&](int fields) {
            queued_.insert(queued_.end(), {down, enter, charKey('E')});
            for (int i = 0; i < fields; ++i) queued_.push_back(enter);
        };
        // The ways below begin at the menu's first entry. Esc starts the
        // program again, with the cursor there.
        if (!menuJustShown) queued_.push_back(charKey(27));
        switch (to) {
            case Screen::editorQuestion:
                queued_.insert(queued_.end(), {down, enter});
                break;
            case Screen::editorName:
                editor(0);
                break;
            case Screen::editorLatitude:
                editor(1);
                break;
            case Screen::editorLongitude:
                editor(2);
                break;
            case Screen::editorDaylight:
                editor(3);
                break;
            case Screen::editorConfirmation:
                editor(4);
                break;
            case Screen::cityList:
                queued_.insert(queued_.end(), {right, right, enter});
                break;
            case Screen::dateEntry:
                queued_.push_back(enter);
                break;
            case Screen::dateConfirmation:
                queued_.push_back(enter);
                date(month, day);
                break;
            case Screen::yesNoQuestion:
                queued_.insert(queued_.end(), {down, right, enter});
                break;
            case Screen::chart:  // a block of charts
                queued_.insert(queued_.end(), {right, enter});
                block(0);
                break;
            default: {  // the prime-times table of a date or a block, now and then printed
                const bool printed = below(4) == 0, ofBlock = below(2) != 0;
                queued_.insert(queued_.end(), {down, right, enter, charKey(printed ? 'y' : 'n'),
                                               enter, charKey(ofBlock ? 'y' : 'n'), enter});
                if (printed) queued_.push_back(charKey('x'));  // the printer is ready
                if (ofBlock) {
                    block(2 + below(3));
                } else {
                    date(month, day);
                    queued_.push_back(charKey('x'));
                }
                break;
            }
        }
    }

    void type(const std::string& text) {
        for (char c : text) queued_.push_back(charKey(static_cast<uint8_t>(c)));
    }

    // Keys that work on a screen without leaving it: in a field, characters
    // typed and the keys that move and delete in it; on a chart, the key to
    // the next day's chart.
    void queueEditingKeys(Screen screen) {
        static constexpr uint8_t editing[] = {ScanCode::left, ScanCode::right, ScanCode::ins,
                                              ScanCode::del};
        switch (screen) {
            case Screen::editorName:
            case Screen::editorLatitude:
            case Screen::editorLongitude:
            case Screen::editorDaylight:
            case Screen::cityList:
            case Screen::dateEntry:
            case Screen::yesNoQuestion:
                if (below(3) == 0)
                    queued_.push_back(extKey(editing[below(std::size(editing))]));
                else if (below(4) == 0)
                    queued_.push_back(charKey(8));
                else
                    queued_.push_back(charKey(static_cast<uint8_t>(anyOf("0123456789.-+ ENYa,"))));
                return;
            case Screen::chart:
                queued_.push_back(charKey(static_cast<uint8_t>(anyOf(" x1\r"))));
                return;
            default:
                queueKeys(screen);
        }
    }

    // Mostly the keys the screens answer to, some whole answers typed the
    // way a person types them, and now and then any key at all.
    void queueKeys(Screen screen) {
        static constexpr uint8_t extended[] = {ScanCode::home, ScanCode::up,       ScanCode::pgUp,
                                               ScanCode::left, ScanCode::right,    ScanCode::end,
                                               ScanCode::down, ScanCode::pgDn,     ScanCode::ins,
                                               ScanCode::del,  ScanCode::ctrlLeft, ScanCode::f1};
        static constexpr uint8_t control[] = {13, 13, 13, 27, 8, 9, 2, 11, 14};
        // On a screen that asks for an answer, the answer comes more often.
        const bool asked = screen != Screen::menu && screen != Screen::chart &&
                           screen != Screen::table && screen != Screen::other;
        const uint32_t kind = below(100);
        if (asked && below(3) == 0) {
            typeAnswer(screen);
        } else if (kind < 28) {
            queued_.push_back(extKey(extended[below(std::size(extended))]));
        } else if (kind < 45) {
            queued_.push_back(charKey(control[below(std::size(control))]));
        } else if (kind < 75) {
            queued_.push_back(charKey(static_cast<uint8_t>(anyOf("0123456789/.-+ EeNnYy,"))));
        } else if (kind < 78) {
            queued_.push_back(below(2) ? charKey(static_cast<uint8_t>(below(256)))
                                       : extKey(static_cast<uint8_t>(below(256))));
        } else {
            typeAnswer(screen);
        }
    }

    // The answer the screen asks for, or now and then any other one.
    int answerFor(Screen screen) {
        if (below(4) == 0) return static_cast<int>(below(9));
        switch (screen) {
            case Screen::dateEntry:
                return 0;
            case Screen::editorLatitude:
                return 2;
            case Screen::editorLongitude:
                return 3;
            case Screen::cityList:
                return 4;
            case Screen::editorName:
                return 5;
            case Screen::editorDaylight:
            case Screen::yesNoQuestion:
                return 6;
            case Screen::editorQuestion:
                return 7;
            default:
                return 8;
        }
    }

    void typeAnswer(Screen screen) {
        char text[64];
        switch (answerFor(screen)) {
            case 0:
            case 1:  // a date, now and then a wrong one
                std::snprintf(text, sizeof text, "%u/%u/%02u", 1 + below(13), 1 + below(32),
                              below(100));
                break;
            case 2:  // a latitude
                std::snprintf(text, sizeof text, "%u.%u", 15 + below(40), below(100));
                break;
            case 3:  // a longitude, sometimes without its sign
                std::snprintf(text, sizeof text, "%s%u.%u", below(4) ? "-" : "", 55 + below(75),
                              below(100));
                break;
            case 4:  // a city
                std::snprintf(text, sizeof text, "%u", below(80));
                break;
            case 5:  // a name
                std::snprintf(text, sizeof text, "Lake %u", below(1000));
                break;
            case 6:  // the daylight answer, or any yes or no
                std::snprintf(text, sizeof text, "%s", below(2) ? "Yes" : "No");
                break;
            case 7:  // edit or new
                queued_.push_back(charKey(below(2) ? 'E' : 'N'));
                return;
            default:  // any key to go on
                queued_.push_back(charKey(static_cast<uint8_t>(anyOf(" Yx1\r"))));
                return;
        }
        // Mostly over an emptied field, as a person correcting it would.
        if (below(4) != 0) clearField();
        type(text);
        queued_.push_back(below(5) ? charKey(13) : extKey(ScanCode::end));
    }

    std::string anyBytes(uint32_t length) {
        std::string bytes;
        for (uint32_t i = 0; i < length; ++i) {
            // Line ends, blanks, commas and digits often, so that the readers
            // get far into the file.
            bytes += below(3) ? anyOf("\r\n ,\"0123456789.-EY\x1a") : static_cast<char>(below(256));
        }
        return bytes;
    }

    std::string validLocation() {
        Location l;
        l.name = "Lake " + std::to_string(below(1000));
        l.latitude = static_cast<float>(20 + below(3000) / 100.0);
        l.longitude = static_cast<float>(-60 - below(6500) / 100.0);
        l.daylightFlag = below(2) ? "Y" : "N";
        l.daylightText = l.daylightFlag == "Y" ? "Yes" : "No";
        return locationFileText(l);
    }

    std::string validCities(uint32_t count) {
        std::string text;
        for (uint32_t i = 0; i < count; ++i) {
            text += "City " + std::to_string(i) + ", ST\r\n" +
                    printNumber(static_cast<float>(25 + below(2500) / 100.0)) + "," +
                    printNumber(static_cast<float>(-70 - below(5000) / 100.0)) + "\r\n";
        }
        return text;
    }

    std::string damaged(std::string text) {
        const uint32_t changes = 1 + below(4);
        for (uint32_t i = 0; i < changes && !text.empty(); ++i) {
            const uint32_t at = below(static_cast<uint32_t>(text.size()));
            switch (below(3)) {
                case 0:
                    text[at] = static_cast<char>(below(256));
                    break;
                case 1:
                    text.erase(at, 1 + below(8));
                    break;
                default:
                    text.resize(at);
                    break;
            }
        }
        return text;
    }

    std::mt19937_64 random_;
    std::deque<KeyPress> queued_;
    // The screen a route is on its way to, and the one it reached.
    std::optional<Screen> routeTo_, destination_;
    Screen lastScreen_ = Screen::other;
    // The coordinate field the last way out was taken from.
    std::optional<Screen> wayOutFrom_;
    // What the walk still does before it goes back to the menu.
    uint32_t actionsLeft_ = 0;
};

// What went wrong, with what is needed to see it again.
struct SoakFailure {
    std::string what;
};

// The keyboard and clock of the soak: it hands out the random keys and
// checks the machine at every key wait and every pause.
class SoakFrontend final : public Keyboard, public Clock {
  public:
    SoakFrontend(RandomInput& input, uint64_t keys, const DataDirectory& dir)
        : input_(input), keysToPress_(keys), dir_(dir) {}

    void attach(Machine& machine) { machine_ = &machine; }

    KeyPress waitKey() override {
        progress_.fetch_add(1);
        checkScreen();
        const Screen screen = currentScreen();
        ++screensSeen[static_cast<int>(screen)];
        if (screen != lastScreen_) ++screenVisits[static_cast<int>(screen)];
        lastScreen_ = screen;
        checkLocationFile();
        markRow25();
        pausesSinceKey_ = 0;
        if (keysPressed_ == keysToPress_ / 10) memoryAtOneTenth_ = memoryInUse();
        if (keysPressed_ == keysToPress_) throw SoakDone{};
        if (input_.oneIn(2000)) changeDataFiles();
        const KeyPress key = input_.nextKey(screen, screensSeen);
        recent_.push_back(key);
        if (recent_.size() > 40) recent_.pop_front();
        ++keysPressed_;
        return key;
    }

    void pause(int) override {
        progress_.fetch_add(1);
        checkScreen();
        if (++pausesSinceKey_ > mostPausesBetweenKeys)
            fail(std::to_string(pausesSinceKey_) + " pauses without a key wait");
    }

    // Plants random data files (or none), as a person editing them by hand
    // between two starts would.
    void changeDataFiles() {
        plant(locationFileName, input_.locationFile());
        plant(cityFileName, input_.cityFile(shippedCities_));
    }

    void setShippedCities(std::string text) { shippedCities_ = std::move(text); }
    uint64_t keysPressed() const { return keysPressed_; }
    const std::atomic<uint64_t>& progress() const { return progress_; }
    size_t memoryAtOneTenth() const { return memoryAtOneTenth_; }
    uint64_t locationFilesChecked() const { return locationFilesChecked_; }

    // How many key waits each screen had: a soak that never reaches a
    // screen tests nothing there.
    std::array<uint64_t, screenCount> screensSeen{};
    // How many times the walk came to each screen from another.
    std::array<uint64_t, screenCount> screenVisits{};

    static size_t memoryInUse() { return mallinfo2().uordblks; }

    [[noreturn]] void fail(const std::string& what) const {
        std::string text = "after key " + std::to_string(keysPressed_) + ": " + what +
                           "\nthe last keys, as a key script:";
        for (const KeyPress& k : recent_)
            text += (k.extended ? " Ext:" : " Char:") + std::to_string(k.code);
        if (machine_) {
            text += "\nthe screen:\n";
            for (const auto& row : machine_->text.cells) {
                for (const TextCell& cell : row)
                    text += cell.character >= 32 && cell.character < 127
                                ? static_cast<char>(cell.character)
                                : '?';
                text += "\n";
            }
        }
        throw SoakFailure{text};
    }

  private:
    void plant(const char* name, const std::optional<std::string>& content) {
        const std::string path = dir_.file(name);
        if (content) {
            writeFile(path, *content);
        } else {
            std::filesystem::remove(path);
        }
        if (std::string(name) == locationFileName) planted_ = content;
    }

    using Row = std::array<TextCell, textColumns>;

    bool rowHolds(int row, std::string_view text) const {
        std::string line;
        for (const TextCell& cell : machine_->text.cells[row - 1])
            line += static_cast<char>(cell.character);
        return line.find(text) != std::string::npos;
    }

    Screen currentScreen() const {
        if (machine_->mode == DisplayMode::chart) return Screen::chart;
        const int row = machine_->text.cursor.row;
        if (rowHolds(20, "--:MENU:--")) return Screen::menu;
        if (rowHolds(12, "Edit Current Data or Enter New Location")) return Screen::editorQuestion;
        if (rowHolds(6, "Creating Location Data File")) {
            // The confirmation stays written while a field it sends back to is edited.
            if (row == 18 && rowHolds(18, "PRESS <END> IF OKAY")) return Screen::editorConfirmation;
            if (row == 8) return Screen::editorName;
            if (row == 10) return Screen::editorLatitude;
            if (row == 12) return Screen::editorLongitude;
            return Screen::editorDaylight;
        }
        if (rowHolds(23, "to select-")) return Screen::cityList;
        if (rowHolds(15, "PRESS <HOME> TO RESTART, ANY OTHER KEY")) return Screen::dateConfirmation;
        if (rowHolds(8, "ENTER DATE")) return Screen::dateEntry;
        if (rowHolds(row, "(Y/N)-")) return Screen::yesNoQuestion;
        // The zone label is empty for a longitude outside the four zones,
        // and a long table scrolls its heading away.
        if (rowHolds(25, " Time")) return Screen::table;
        for (int r = 1; r < textRows; ++r)
            if (rowHolds(r, "PRIME TIMES")) return Screen::table;
        return Screen::other;
    }

    void checkScreen() {
        const Machine& m = *machine_;
        if (m.mode == DisplayMode::text) {
            const Cursor& c = m.text.cursor;
            if (c.row < 1 || c.row > textRows || c.column < 1 || c.column > textColumns)
                fail("the cursor is off the screen at row " + std::to_string(c.row) + ", column " +
                     std::to_string(c.column));
            for (int row = 1; row < textRows; ++row)
                for (const TextCell& cell : m.text.cells[row - 1])
                    if (isMarker(cell))
                        fail("row 25 scrolled: its text moved to row " + std::to_string(row));
        } else {
            const ChartScreen& c = m.chart;
            if (c.cursorRow < 1 || c.cursorRow > chartTextRows || c.cursorColumn < 1 ||
                c.cursorColumn > chartTextColumns)
                fail("the chart's text cursor is off the screen");
        }
    }

    // Row 25 belongs to the program and never scrolls. To see that it does
    // not, the soak puts a mark of its own there, in colours the program
    // never uses, wherever the end of the row is blank at a key wait: a
    // scroll of rows 1 to 24 that took row 25 along would carry the mark up.
    // Nothing reads row 25 back, so the mark changes nothing the program does.
    static constexpr std::string_view marker = "soak mark";
    static constexpr uint8_t markerForeground = 31;  // blinking white
    static constexpr uint8_t markerBackground = 5;   // on magenta
    static constexpr int markerColumn = textColumns - static_cast<int>(marker.size()) + 1;

    static bool isMarker(const TextCell& cell) {
        return cell.foreground == markerForeground && cell.background == markerBackground;
    }

    void markRow25() {
        if (machine_->mode != DisplayMode::text) return;
        Row& row25 = machine_->text.cells[textRows - 1];
        for (int column = markerColumn; column <= textColumns; ++column)
            if (row25[column - 1].character != ' ' && !isMarker(row25[column - 1])) return;
        for (std::size_t i = 0; i < marker.size(); ++i)
            row25[markerColumn - 1 + i] =
                TextCell{static_cast<uint8_t>(marker[i]), markerForeground, markerBackground};
    }

    // Whatever the program last wrote into LOCFILE.DAT, the next start must
    // read: it is never left half written, never removed, and never in a
    // form that the reader refuses.
    void checkLocationFile() {
        const std::string path = dir_.file(locationFileName);
        if (dir_.temporariesLeft() > 0) fail("a temporary file of a save is left");
        if (!std::filesystem::exists(path)) {
            if (planted_) fail("LOCFILE.DAT is gone");
            return;
        }
        const std::string content = readFile(path);
        if ((planted_ && content == *planted_) || content == lastGoodLocation_) return;
        // The program wrote this file: a fresh start on a copy must read it.
        DataDirectory scratch;
        writeFile(scratch.file(locationFileName), content);
        ProgramSession session(*this, *this,
                               {.dataDirectory = scratch.path(),
                                .printer = {},
                                .printerSink = nullptr,
                                .fileCalls = nullptr});
        if (!loadLocation(session.context()))
            fail("the next start cannot read LOCFILE.DAT:\n" + content);
        lastGoodLocation_ = content;
        planted_ = content;
        ++locationFilesChecked_;
    }

    RandomInput& input_;
    const uint64_t keysToPress_;
    const DataDirectory& dir_;
    Machine* machine_ = nullptr;
    std::string shippedCities_;
    std::optional<std::string> planted_;
    std::string lastGoodLocation_;
    uint64_t keysPressed_ = 0;
    int pausesSinceKey_ = 0;
    size_t memoryAtOneTenth_ = 0;
    uint64_t locationFilesChecked_ = 0;
    std::atomic<uint64_t> progress_{0};
    std::deque<KeyPress> recent_;
    Screen lastScreen_ = Screen::other;
};

// Stops the whole run, seed in hand, when the program neither waits for a
// key nor pauses for a long time: a hang that no check inside would see.
class Watchdog {
  public:
    Watchdog(const std::atomic<uint64_t>& progress, uint64_t seed)
        : thread_([this, &progress, seed] {
              uint64_t seen = progress.load();
              auto since = std::chrono::steady_clock::now();
              while (!stop_.load()) {
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
                  const uint64_t now = progress.load();
                  if (now != seen) {
                      seen = now;
                      since = std::chrono::steady_clock::now();
                  } else if (std::chrono::steady_clock::now() - since >
                             longestStepWithoutKeyOrPause) {
                      std::fprintf(stderr, "soak seed %llu: the program hangs\n",
                                   static_cast<unsigned long long>(seed));
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        stop_.store(true);
        thread_.join();
    }

  private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool mallocCounted = false;  // the sanitizer's allocator keeps its own books
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool mallocCounted = false;
#else
constexpr bool mallocCounted = true;
#endif
#else
constexpr bool mallocCounted = true;
#endif

TEST(Soak, RandomKeysOverRandomDataFiles) {
    const uint64_t seed = environmentNumber("QUORVALE_SOAK_SEED", 1);
    const uint64_t keys = environmentNumber("QUORVALE_SOAK_KEYS", 20000);
    SCOPED_TRACE("QUORVALE_SOAK_SEED=" + std::to_string(seed) +
                 " QUORVALE_SOAK_KEYS=" + std::to_string(keys));
    DataDirectory dir;
    RandomInput input(seed);
    SoakFrontend frontend(input, keys, dir);
    frontend.setShippedCities(readFile(std::string(QUORVALE_SOURCE_DIR) + "/data/CITY_LOC.DAT"));
    CountingPrinter printer;
    Watchdog watchdog(frontend.progress(), seed);

    std::printf("soak: seed %llu, %llu keys\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(keys));
    std::fflush(stdout);
    const auto started = std::chrono::steady_clock::now();
    uint64_t runs = 0;
    try {
        // "EXIT TO DOS -" ends the program; it is started again, on the
        // files as they stand, until all the keys are pressed.
        for (;;) {
            if (runs % 4 == 0) frontend.changeDataFiles();
            ProgramSession session(frontend, frontend,
                                   {.dataDirectory = dir.path(),
                                    .printer = {},
                                    .printerSink = &printer,
                                    .fileCalls = nullptr});
            frontend.attach(session.machine());
            ++runs;
            const int status = session.run();
            if (status != 0)
                frontend.fail("the program ended with status " + std::to_string(status));
        }
    } catch (const SoakDone&) {
    } catch (const SoakFailure& failure) {
        FAIL() << failure.what;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const size_t memoryAtEnd = SoakFrontend::memoryInUse();
    std::printf(
        "soak: %llu keys in %.1f s, %llu starts of the program, %llu LOCFILE.DAT "
        "written and read back, %llu print jobs; heap in use %zu bytes at a tenth, "
        "%zu at the end\n",
        static_cast<unsigned long long>(frontend.keysPressed()), seconds,
        static_cast<unsigned long long>(runs),
        static_cast<unsigned long long>(frontend.locationFilesChecked()),
        static_cast<unsigned long long>(printer.jobs), frontend.memoryAtOneTenth(), memoryAtEnd);
    uint64_t waits = 0;
    for (uint64_t seen : frontend.screensSeen) waits += seen;
    for (std::size_t i = 0; i < screenCount; ++i)
        std::printf(
            "  %8llu key waits (%4.1f%%) in %6llu visits, %5llu of %5llu routes "
            "arrived: %s\n",
            static_cast<unsigned long long>(frontend.screensSeen[i]),
            waits ? 100.0 * static_cast<double>(frontend.screensSeen[i]) / waits : 0.0,
            static_cast<unsigned long long>(frontend.screenVisits[i]),
            static_cast<unsigned long long>(input.routesArrived[i]),
            static_cast<unsigned long long>(input.routesTaken[i]), screenNames[i]);
    EXPECT_EQ(frontend.keysPressed(), keys);
    // A soak that stopped reaching a screen would test nothing there.
    if (keys >= 20000) {
        for (std::size_t i = 0; i < routedScreens; ++i)
            EXPECT_GT(frontend.screensSeen[i], 0u) << "no key wait on the " << screenNames[i];
    }
    if (mallocCounted) {
        // Flat: what one screen or one city table holds, never growing with the keys.
        EXPECT_LE(memoryAtEnd, frontend.memoryAtOneTenth() + 256 * 1024)
            << "heap in use grew from a tenth of the run to its end";
    }
}

}  // namespace
}  // namespace quorvale::testing
