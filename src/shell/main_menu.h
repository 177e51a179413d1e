#pragma once
#include <array>

#include "console/key_reader.h"
#include "core/context.h"

namespace quorvale {

struct MenuEntry {
    const char* label;
    int labelRow, labelColumn;
    int cursorRow, cursorColumn;  // the cell right after the label
};

// In the order the Down key visits them.
inline constexpr std::array<MenuEntry, 6> menuEntries{{
    {"BEGIN EXECUTION -", 23, 11, 23, 28},
    {"UPDATE LOCATION -", 24, 11, 24, 28},
    {"RUN DATE BLOCK -", 23, 33, 23, 49},
    {"PRINT PRIME TIMES -", 24, 33, 24, 52},
    {"CITY FILE -", 23, 57, 23, 68},
    {"EXIT TO DOS -", 24, 57, 24, 70},
}};

// The entry (1 to 6) the cursor moves to from an entry, for each arrow key.
int menuEntryAfterKey(int entry, ReaderKey keyCode);

// Moves the cursor between the entries until one is chosen, and runs it.
Reentry runMainMenu(Context& ctx);

}  // namespace quorvale
