#pragma once
// The single-key reader behind the menu, the confirmations and the printer prompt.
#include <string>

#include "core/context.h"
#include "platform/keyboard.h"

namespace quorvale {

// The key reader's codes, as the working state keeps them.
enum class ReaderKey {
    other = 0,
    enter = 1,
    left = 2,
    up = 3,
    down = 4,
    end = 5,  // End, Esc, Ctrl+N
    right = 6,
    home = 7,  // Home, Ctrl+K
};

struct KeyResult {
    KeyPress press;       // the key as it was pressed
    std::string keyText;  // the character of an ordinary key other than Enter, else "\r"
    ReaderKey keyCode = ReaderKey::other;
};

// Waits for one key, without echo, and classifies it. Leaves the code and the
// key text in the working state too. Touches neither the cursor nor the screen.
KeyResult readKey(Context& ctx);

}  // namespace quorvale
