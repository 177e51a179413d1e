#pragma once
// The one-line field editor through which every answer is typed. The text it
// edits lives only in the cells of the text screen.
#include <string>
#include <string_view>

#include "core/context.h"
#include "platform/keyboard.h"

namespace quorvale {

// The codes at the end of editing, as the working state keeps them. 2 and 6
// are not the key reader's Left and Right: here they are Ctrl+Left and Esc.
enum class FieldKey {
    other = 0,  // any other extended key; its scan code ends the key text
    enter = 1,
    ctrlLeft = 2,  // Ctrl+Left, Ctrl+B
    up = 3,
    down = 4,
    end = 5,  // End, Ctrl+N
    esc = 6,
    home = 7,  // Home, Ctrl+K
};

struct FieldResult {
    std::string text;
    // The key that ended editing, after the editor's own translations (Esc
    // an extended key of code 27, Ctrl+N End, Ctrl+K Home, Ctrl+B Ctrl+Left).
    KeyPress press;
    FieldKey keyCode = FieldKey::other;
    // "\r" for Enter, otherwise NUL and the scan code of the ending key (27 for Esc).
    std::string keyText;
};

// How the initial text meets the first typed character: kept (typed over at
// the cursor), or a placeholder that the character replaces as long as no
// key has changed it yet.
enum class InitialText { kept, placeholder };

// Edits the field that starts at the cursor. A width of 0 reaches column 79,
// and no field ever covers column 80. The initial text " 0" (the number 0 as
// text) shows as an empty field; a longer one than the field shows its first
// characters only. When the first key ends editing the initial text comes
// back whole; otherwise the text is what the field shows, from its first
// column to the last character typed or kept. Leaves the code and the key
// text in the working state too; the cursor stays visible where editing ended.
FieldResult editField(Context& ctx, std::string_view initialText, int width,
                      InitialText kind = InitialText::kept);

}  // namespace quorvale
