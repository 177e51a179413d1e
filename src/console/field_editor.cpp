#include "console/field_editor.h"

#include <algorithm>

#include "console/last_key.h"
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
    // Only the cursor standing just after the text spares it; past the end a
    // blank is deleted and the length still falls, even below zero.
    if (f.column - f.first != f.length) {
        const std::string rest = cellsBetween(f, f.column + 1, lastColumn(f));
        moveCursor(f.screen, f.row, f.column);
        writeText(f.screen, rest);
        moveCursor(f.screen, f.row, lastColumn(f));
        writeText(f.screen, " ");
        placeCursor(f, f.column);
        --f.length;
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

void typeCharacter(Field& f, char c) {
    if (!f.insertMode) {
        if (f.column > lastColumn(f)) {
            soundBell(f.screen);
            return;
        }
        // Typing over the text leaves its length; typing at or past its end grows it by one.
        if (f.column - f.first >= f.length) ++f.length;
    } else {
        if (f.length >= f.width || f.column > lastColumn(f)) {
            soundBell(f.screen);
            return;
        }
        // The character in the last column of the field is pushed out.
        showCursor(f.screen, false);
        const std::string rest = cellsBetween(f, f.column, lastColumn(f) - 1);
        moveCursor(f.screen, f.row, f.column + 1);
        writeText(f.screen, rest);
        showCursor(f.screen, true);
        ++f.length;
    }
    moveCursor(f.screen, f.row, f.column);
    writeText(f.screen, std::string_view(&c, 1));
    placeCursor(f, f.column + 1);
}

}  // namespace

FieldResult editField(Context& ctx, std::string_view initialText, int width) {
    PcTextScreen& screen = ctx.machine.text;
    // A cursor left just past column 80 by a write stands, for the field, on column 80.
    const int first = std::min(screen.cursor.column, textColumns);
    if (width == 0 || first + width > textColumns) width = textColumns - first;
    Field f{screen, screen.cursor.row, first, width, first};

    showCursor(screen, true);
    setCursorShape(screen, CursorShape::normal);
    if (initialText == " 0") initialText = {};
    if (!initialText.empty()) {
        moveCursor(screen, f.row, f.first);
        writeText(screen, initialText);
        f.length = static_cast<int>(initialText.size());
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
    result.keyText = key.extended ? key.sequence() : std::string("\r");
    rememberLastKey(ctx.state, static_cast<int>(result.keyCode), result.keyText);
    return result;
}

}  // namespace quorvale
