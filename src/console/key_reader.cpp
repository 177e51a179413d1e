/*
 * Waits for one key and sorts it into a small set of codes, folding a few control keys into Home
 * and End.
 */
#include "console/key_reader.h"

namespace quorvale {

namespace {

ReaderKey readerKeyOf(uint8_t scan) {
    switch (scan) {
        case ScanCode::up:
            return ReaderKey::up;
        case ScanCode::down:
            return ReaderKey::down;
        case ScanCode::left:
            return ReaderKey::left;
        case ScanCode::right:
            return ReaderKey::right;
        case ScanCode::end:
            return ReaderKey::end;
        case ScanCode::home:
            return ReaderKey::home;
        default:
            return ReaderKey::other;
    }
}

}  // namespace

KeyResult readKey(Context& ctx) {
    const KeyPress key = ctx.machine.keyboard.waitKey();
    // The text stays "\r" for extended keys, Enter and the control keys below; only the last
    // branch replaces it.
    KeyResult result{key, "\r", ReaderKey::other};
    // Tested first because an extended key's code is a scan code, which must not be compared with
    // character codes.
    if (key.extended) {
        result.keyCode = readerKeyOf(key.code);
    } else if (key.code == 13) {
        result.keyCode = ReaderKey::enter;
    } else if (key.code == 11) {
        result.keyCode = ReaderKey::home;  // Ctrl+K
    } else if (key.code == 14 || key.code == 27) {
        result.keyCode = ReaderKey::end;  // Ctrl+N, Esc
    } else {
        result.keyText = std::string(1, static_cast<char>(key.code));
    }
    return result;
}

}  // namespace quorvale
