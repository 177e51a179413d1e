#pragma once
// The date entry screen: one date, or the start and end dates of a block.
#include "core/context.h"

namespace quorvale {

enum class DateEntryExit {
    accepted,  // the current date (a block's end date) and the block's day numbers are set
    menu,      // the command is abandoned; the menu is drawn over the screen
    restart,   // the command is abandoned; the program starts again
};

// Asks in the mode held in the working state: 0 one date, 1 a block (the
// mode is 2 while the end date is asked).
DateEntryExit enterDate(Context& ctx);

}  // namespace quorvale
