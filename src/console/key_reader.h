#pragma once
// The single-key reader behind the menu, the confirmations and the printer prompt.
#include <string>

#include "core/context.h"

namespace quorvale {

// KeyCode values of the key reader.
namespace ReaderKey {
inline constexpr int other = 0;
inline constexpr int enter = 1;
inline constexpr int left = 2;
inline constexpr int up = 3;
inline constexpr int down = 4;
inline constexpr int end = 5;  // End, Esc, Ctrl+N
inline constexpr int right = 6;
inline constexpr int home = 7;  // Home, Ctrl+K
}  // namespace ReaderKey

struct KeyResult {
    std::string keyText;
    int keyCode = 0;
};

// Waits for one key, without echo, and classifies it. Leaves the code and the
// key text in the working state too. Touches neither the cursor nor the screen.
KeyResult readKey(Context& ctx);

}  // namespace quorvale
