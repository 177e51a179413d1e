#pragma once
// The one-line field editor through which every answer is typed. The text it
// edits lives only in the cells of the text screen.
#include <string>
#include <string_view>

#include "core/context.h"

namespace quorvale {

// KeyCode values at the end of editing. 2 and 6 are not the key reader's
// Left and Right: here they are Ctrl+Left and Esc.
namespace FieldKey {
inline constexpr int other = 0;  // any other extended key; its scan code ends the key text
inline constexpr int enter = 1;
inline constexpr int ctrlLeft = 2;  // Ctrl+Left, Ctrl+B
inline constexpr int up = 3;
inline constexpr int down = 4;
inline constexpr int end = 5;  // End, Ctrl+N
inline constexpr int esc = 6;
inline constexpr int home = 7;  // Home, Ctrl+K
}  // namespace FieldKey

struct FieldResult {
    std::string text;
    int keyCode = 0;
    // "\r" for Enter, otherwise NUL and the scan code of the ending key (27 for Esc).
    std::string keyText;
};

// Edits the field that starts at the cursor. A width of 0 reaches column 79,
// and no field ever covers column 80. The initial text " 0" (the number 0 as
// text) shows as an empty field. Leaves the code and the key text in the
// working state too; the cursor stays visible where editing ended.
FieldResult editField(Context& ctx, std::string_view initialText, int width);

}  // namespace quorvale
