/*
 * Runs the menu as a loop that puts the cursor on an entry, reads a key, and then either moves or
 * returns a Reentry to the caller. Entries are numbered 1 to 6 in the order of menuEntries, which
 * Up and Down follow; Left and Right follow rowOrder instead. A chosen command's own Reentry is
 * passed back, so the menu is left after each command and begins at entry 1 when run again.
 */
#include "shell/main_menu.h"

#include "console/key_reader.h"
#include "forecast/forecast_commands.h"
#include "locations/city_list.h"
#include "locations/location_editor.h"
#include "shell/times_setting.h"

namespace quorvale {

namespace {
// Right and Left go along row 23 from left to right, then along row 24.
constexpr std::array<int, 6> rowOrder{1, 3, 5, 2, 4, 6};

// entry must be 1 to 6, since the search has no other end. Adding 6 keeps the remainder from going
// negative: from entry 1 a step of -1 gives index (0 - 1 + 6) % 6 = 5, entry 6.
int stepInRowOrder(int entry, int step) {
    int at = 0;
    while (rowOrder[at] != entry) ++at;
    return rowOrder[(at + step + 6) % 6];
}
}  // namespace

int menuEntryAfterKey(int entry, ReaderKey keyCode) {
    switch (keyCode) {
        case ReaderKey::down:
            return entry % 6 + 1;
        case ReaderKey::up:
            // One back, with wrapping, on numbers that start at 1: entry 1 gives 5 % 6 + 1 = 6,
            // and entry 2 gives 6 % 6 + 1 = 1.
            return (entry + 4) % 6 + 1;
        case ReaderKey::right:
            return stepInRowOrder(entry, 1);
        case ReaderKey::left:
            return stepInRowOrder(entry, -1);
        default:
            return entry;
    }
}

namespace {
// The menu's title names the times key and what it switches to.
void titleMenu(Context& ctx) {
    // Without an accurate source switchTimes does nothing, so the title leaves the key out.
    if (!ctx.choice.accurate.day)
        ctx.machine.title = "menu: arrows move, Enter runs";
    else if (ctx.choice.mode == TimesMode::accurate)
        ctx.machine.title = "menu: arrows move, Enter runs, T classic times";
    else
        ctx.machine.title = "menu: arrows move, Enter runs, T accurate times";
}

bool isTimesKey(const KeyResult& key) {
    return key.keyCode == ReaderKey::other && (key.keyText == "T" || key.keyText == "t");
}
}  // namespace

Reentry runMainMenu(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    titleMenu(ctx);
    // Named at each run of the menu, because the wording depends on the active location as well as
    // on the mode.
    nameTimes(ctx);
    int entry = 1;
    for (;;) {
        const MenuEntry& at = menuEntries[entry - 1];
        moveCursor(s, at.cursorRow, at.cursorColumn);
        showCursor(s, true);
        setCursorShape(s, CursorShape::large);
        const KeyResult key = readKey(ctx);
        switch (key.keyCode) {
            case ReaderKey::end:
            case ReaderKey::home:
                return Reentry::restart;
            case ReaderKey::enter:
                switch (entry) {
                    case 1:
                        return runSingleDateChart(ctx);
                    case 2:
                        return runLocationEditor(ctx);
                    case 3:
                        return runDateBlockChart(ctx);
                    case 4:
                        return runPrimeTimesTable(ctx);
                    case 5:
                        return runCityList(ctx);
                    default:
                        // EXIT TO DOS: the screen cleared in the menu's colours.
                        setColour(s, 10, 0);
                        clearScreen(s);
                        return Reentry::exit;
                }
            default:
                if (isTimesKey(key)) {
                    switchTimes(ctx);
                    titleMenu(ctx);
                }
                // The times key comes through here too; its code is ReaderKey::other, which leaves
                // the entry where it is.
                entry = menuEntryAfterKey(entry, key.keyCode);
                break;
        }
    }
}

}  // namespace quorvale
