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

// Given the text a field would hold, from its first column on: whether the
// field may hold it.
using TextCheck = bool (*)(std::string_view text);

// What a caller asks of a field beyond its width; the defaults serve every
// answer that is a number, a date or a yes or no.
struct FieldRules {
    InitialText initial = InitialText::kept;
    // The initial text " 0" (the number 0 as text) shows as an empty field.
    // False for a field whose text is no number, which shows " 0" as it is.
    bool zeroShowsEmpty = true;
    // When given, asked before each typed character is taken, with the text
    // the field would then hold; a character it refuses gets the bell and
    // changes nothing.
    TextCheck accepts = nullptr;
};

// Edits the field that starts at the cursor. A width of 0 reaches column 79,
// and no field ever covers column 80. An initial text longer than the field
// shows its first characters only. When the first key ends editing the
// initial text comes back whole (an empty one for " 0" shown as empty);
// otherwise the text is what the field shows, from its first column to the
// last character typed or kept. Leaves the code and the key text in the
// working state too; the cursor stays visible where editing ended.
FieldResult editField(Context& ctx, std::string_view initialText, int width, FieldRules rules = {});

}  // namespace quorvale
