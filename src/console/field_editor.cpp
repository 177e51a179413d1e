#include "console/field_editor.h"

#include <algorithm>

#include "platform/pc_text_screen.h"

namespace quorvale {

namespace {

// Esc travels through the editor as an extended key with this code, so that
// it ends editing like the other extended keys.
constexpr uint8_t escScanCode = 27;

// The editor's own translations, made before a key is looked at: afterwards
// each behaves exactly like the key it became.
KeyPress translate(KeyPress key) {
    if (key.extended) return key;
    switch (key.code) {
        case 14:
            return extKey(ScanCode::end);  // Ctrl+N
        case 11:
            return extKey(ScanCode::home);  // Ctrl+K
        case 18:
            return extKey(ScanCode::ins);  // Ctrl+R
        case 127:
            return extKey(ScanCode::del);
        case 27:
            return extKey(escScanCode);
        case 2:
            return extKey(ScanCode::ctrlLeft);  // Ctrl+B
        default:
            return key;
    }
}

FieldKey endingCode(KeyPress key) {
    if (!key.extended) return FieldKey::enter;
    switch (key.code) {
        case ScanCode::ctrlLeft:
            return FieldKey::ctrlLeft;
        case ScanCode::up:
            return FieldKey::up;
        case ScanCode::down:
            return FieldKey::down;
        case ScanCode::end:
            return FieldKey::end;
        case escScanCode:
            return FieldKey::esc;
        case ScanCode::home:
            return FieldKey::home;
        default:
            return FieldKey::other;
    }
}

// What the editor tracks of one field; the text itself stays on the screen.
struct Field {
    PcTextScreen& screen;
    int row;
    int first;       // the first column of the field
    int width;       // columns first to first + width - 1
    int column;      // the cursor, first to first + width
    int length = 0;  // the text is the cells first to first + length - 1
    bool insertMode = false;
    bool placeholder = false;  // the initial text, untouched, gives way to the first character
    TextCheck accepts = nullptr;
};

int lastColumn(const Field& f) { return f.first + f.width - 1; }

void placeCursor(Field& f, int column) {
    f.column = column;
    moveCursor(f.screen, f.row, column);
}

std::string cellsBetween(const Field& f, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column)
        text += static_cast<char>(characterAt(f.screen, f.row, column));
    return text;
}

void deleteUnderCursor(Field& f) {
    // Only a character of the text is deleted. Past its end the blanks of the
    // field move left as they always did, but the text stays what it was.
    const int position = f.column - f.first;
    if (position != f.length) {
        const std::string rest = cellsBetween(f, f.column + 1, lastColumn(f));
        moveCursor(f.screen, f.row, f.column);
        writeText(f.screen, rest);
        moveCursor(f.screen, f.row, lastColumn(f));
        writeText(f.screen, " ");
        placeCursor(f, f.column);
        if (position < f.length) {
            --f.length;
            f.placeholder = false;
        }
    }
    f.insertMode = false;
}

void toggleInsert(Field& f) {
    if (f.insertMode) {
        f.insertMode = false;
        setCursorShape(f.screen, CursorShape::normal);
    } else if (f.length == f.width) {
        soundBell(f.screen);
    } else {
        f.insertMode = true;
        setCursorShape(f.screen, CursorShape::insert);
    }
}

// Blanks the text and puts the cursor at the first column, for a
// placeholder that the first typed character replaces.
void clearPlaceholder(Field& f) {
    moveCursor(f.screen, f.row, f.first);
    writeText(f.screen, std::string(f.length, ' '));
    f.length = 0;
    f.placeholder = false;
    placeCursor(f, f.first);
}

// The text the field would hold with c typed at the cursor, as typeCharacter
// below makes it; the cursor stands on a column of the field.
std::string textWithTyped(const Field& f, char c) {
    if (f.placeholder) return std::string(1, c);
    std::string cells = cellsBetween(f, f.first, lastColumn(f));
    const int position = f.column - f.first;
    int length = std::max(f.length, position + 1);
    if (f.insertMode) {
        cells.insert(cells.begin() + position, c);
        length = std::max(f.length + 1, position + 1);
    } else {
        cells[static_cast<std::size_t>(position)] = c;
    }
    return cells.substr(0, static_cast<std::size_t>(length));
}

bool refused(const Field& f, char c) { return f.accepts && !f.accepts(textWithTyped(f, c)); }

void typeCharacter(Field& f, char c) {
    if (f.placeholder) {
        if (refused(f, c)) {
            soundBell(f.screen);
            return;
        }
        clearPlaceholder(f);
    }
    // A character typed past the end of the text takes the blanks before it
    // into the text: they are shown between its characters.
    const int position = f.column - f.first;
    if (!f.insertMode) {
        if (f.column > lastColumn(f) || refused(f, c)) {
            soundBell(f.screen);
            return;
        }
        // Typing over the text leaves its length.
        f.length = std::max(f.length, position + 1);
    } else {
        if (f.length >= f.width || f.column > lastColumn(f) || refused(f, c)) {
            soundBell(f.screen);
            return;
        }
        // The character in the last column of the field is pushed out.
        showCursor(f.screen, false);
        const std::string rest = cellsBetween(f, f.column, lastColumn(f) - 1);
        moveCursor(f.screen, f.row, f.column + 1);
        writeText(f.screen, rest);
        showCursor(f.screen, true);
        f.length = std::max(f.length + 1, position + 1);
    }
    moveCursor(f.screen, f.row, f.column);
    writeText(f.screen, std::string_view(&c, 1));
    placeCursor(f, f.column + 1);
}

}  // namespace

FieldResult editField(Context& ctx, std::string_view initialText, int width, FieldRules rules) {
    PcTextScreen& screen = ctx.machine.text;
    // A cursor left just past column 80 by a write stands, for the field, on column 80.
    const int first = std::min(screen.cursor.column, textColumns);
    if (width == 0 || first + width > textColumns) width = textColumns - first;
    Field f{screen, screen.cursor.row, first, width, first};
    f.accepts = rules.accepts;

    showCursor(screen, true);
    setCursorShape(screen, CursorShape::normal);
    if (rules.zeroShowsEmpty && initialText == " 0") initialText = {};
    if (!initialText.empty()) {
        // A text longer than the field shows only what fits: nothing is
        // written beyond the field, and nothing is read back from there.
        const std::string_view shown = initialText.substr(0, f.width);
        moveCursor(screen, f.row, f.first);
        writeText(screen, shown);
        f.length = static_cast<int>(shown.size());
        f.placeholder = rules.initial == InitialText::placeholder;
        placeCursor(f, f.first + f.length);
    }

    int keysRead = 0;
    KeyPress key;
    for (;;) {
        key = translate(ctx.machine.keyboard.waitKey());
        ++keysRead;
        if (!key.extended) {
            if (key.code == 13) break;
            if (key.code == 8) {
                if (f.column <= f.first) {
                    soundBell(screen);
                } else {
                    placeCursor(f, f.column - 1);
                    deleteUnderCursor(f);
                }
            } else if (key.code >= 32 && key.code <= 122) {
                typeCharacter(f, static_cast<char>(key.code));
            } else {
                soundBell(screen);
            }
            continue;
        }
        if (key.code == ScanCode::del) {
            deleteUnderCursor(f);
        } else if (key.code == ScanCode::ins) {
            toggleInsert(f);
        } else if (key.code == ScanCode::left) {
            if (f.column > f.first)
                placeCursor(f, f.column - 1);
            else
                soundBell(screen);
        } else if (key.code == ScanCode::right) {
            if (f.column < lastColumn(f))
                placeCursor(f, f.column + 1);
            else
                soundBell(screen);
        } else {
            break;
        }
    }

    FieldResult result;
    if (keysRead > 1) {
        showCursor(screen, false);
        result.text = cellsBetween(f, f.first, f.first + f.length - 1);
        showCursor(screen, true);
    } else {
        result.text = std::string(initialText);
    }
    result.press = key;
    result.keyCode = endingCode(key);
    result.keyText = key.sequence();  // Enter, the one ordinary key that ends editing, is "\r"
    return result;
}

}  // namespace quorvale
