#include "console/key_reader.h"

#include "console/last_key.h"

namespace quorvale {

KeyResult readKey(Context& ctx) {
    const KeyPress key = ctx.machine.keyboard.waitKey();
    KeyResult result{key, "\r", ReaderKey::other};
    if (!key.extended && key.code == 13) {
        result.keyCode = ReaderKey::enter;
    } else if (!key.extended && key.code != 14 && key.code != 11 && key.code != 27) {
        result.keyText = std::string(1, static_cast<char>(key.code));
    } else {
        if (!key.extended) {
            // Ctrl+N and Esc count as End, Ctrl+K as Home; the scan-code test
            // below never matches these characters.
            result.keyCode = key.code == 11 ? ReaderKey::home : ReaderKey::end;
        }
        switch (key.extended ? key.code : 0) {
            case ScanCode::up:
                result.keyCode = ReaderKey::up;
                break;
            case ScanCode::down:
                result.keyCode = ReaderKey::down;
                break;
            case ScanCode::left:
                result.keyCode = ReaderKey::left;
                break;
            case ScanCode::right:
                result.keyCode = ReaderKey::right;
                break;
            case ScanCode::end:
                result.keyCode = ReaderKey::end;
                break;
            case ScanCode::home:
                result.keyCode = ReaderKey::home;
                break;
            default:
                break;
        }
    }
    rememberLastKey(ctx.state, static_cast<int>(result.keyCode), result.keyText);
    return result;
}

}  // namespace quorvale
