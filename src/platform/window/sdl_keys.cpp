#include "platform/window/sdl_keys.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace quorvale {

namespace {

struct ExtendedKey {
    SDL_Scancode scancode;
    uint8_t plain;
    uint8_t withCtrl;  // 0: the same as plain
};

// The PC's scan codes for the grey keys and the function keys; with Ctrl
// the BIOS reported some of them under codes of their own.
constexpr std::array<ExtendedKey, 20> extendedKeys{{
    {SDL_SCANCODE_HOME, ScanCode::home, 119},
    {SDL_SCANCODE_UP, ScanCode::up, 0},
    {SDL_SCANCODE_PAGEUP, ScanCode::pgUp, 132},
    {SDL_SCANCODE_LEFT, ScanCode::left, ScanCode::ctrlLeft},
    {SDL_SCANCODE_RIGHT, ScanCode::right, 116},
    {SDL_SCANCODE_END, ScanCode::end, 117},
    {SDL_SCANCODE_DOWN, ScanCode::down, 0},
    {SDL_SCANCODE_PAGEDOWN, ScanCode::pgDn, 118},
    {SDL_SCANCODE_INSERT, ScanCode::ins, 0},
    {SDL_SCANCODE_DELETE, ScanCode::del, 0},
    {SDL_SCANCODE_F1, ScanCode::f1, 0},
    {SDL_SCANCODE_F2, ScanCode::f1 + 1, 0},
    {SDL_SCANCODE_F3, ScanCode::f1 + 2, 0},
    {SDL_SCANCODE_F4, ScanCode::f1 + 3, 0},
    {SDL_SCANCODE_F5, ScanCode::f1 + 4, 0},
    {SDL_SCANCODE_F6, ScanCode::f1 + 5, 0},
    {SDL_SCANCODE_F7, ScanCode::f1 + 6, 0},
    {SDL_SCANCODE_F8, ScanCode::f1 + 7, 0},
    {SDL_SCANCODE_F9, ScanCode::f1 + 8, 0},
    {SDL_SCANCODE_F10, ScanCode::f1 + 9, 0},
}};

// With Num Lock off the keypad is a second set of grey keys.
struct KeypadKey {
    SDL_Scancode scancode;
    SDL_Scancode greyKey;
};
constexpr std::array<KeypadKey, 9> keypadKeys{{
    {SDL_SCANCODE_KP_7, SDL_SCANCODE_HOME},
    {SDL_SCANCODE_KP_8, SDL_SCANCODE_UP},
    {SDL_SCANCODE_KP_9, SDL_SCANCODE_PAGEUP},
    {SDL_SCANCODE_KP_4, SDL_SCANCODE_LEFT},
    {SDL_SCANCODE_KP_6, SDL_SCANCODE_RIGHT},
    {SDL_SCANCODE_KP_1, SDL_SCANCODE_END},
    {SDL_SCANCODE_KP_2, SDL_SCANCODE_DOWN},
    {SDL_SCANCODE_KP_3, SDL_SCANCODE_PAGEDOWN},
    {SDL_SCANCODE_KP_0, SDL_SCANCODE_INSERT},
}};

std::optional<KeyPress> greyKey(SDL_Scancode scancode, bool ctrl) {
    for (const ExtendedKey& key : extendedKeys)
        if (key.scancode == scancode)
            return extKey(ctrl && key.withCtrl != 0 ? key.withCtrl : key.plain);
    return std::nullopt;
}

// Decodes one UTF-8 sequence; a malformed byte stands for itself as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    int length = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (length < 0) return 0xFFFD;
    char32_t point = length == 0 ? lead : lead & (0x3F >> length);
    for (; length > 0; --length) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        point = (point << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return point;
}

std::optional<uint8_t> cp437Of(char32_t point) {
    if (point >= 0x20 && point < 0x7F) return static_cast<uint8_t>(point);
    // Bytes below 32 would read as control keys, so only the upper half is searched.
    for (int byte = 128; byte < 256; ++byte)
        if (cp437ToUnicode(static_cast<uint8_t>(byte)) == point) return static_cast<uint8_t>(byte);
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> pcKeyOfKeyDown(SDL_Scancode scancode, SDL_Keycode keycode,
                                       uint16_t modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return charKey(13);
        case SDL_SCANCODE_ESCAPE:
            return charKey(27);
        case SDL_SCANCODE_BACKSPACE:
            return charKey(8);
        case SDL_SCANCODE_TAB:
            return shift ? extKey(15) : charKey(9);  // the PC's back-tab
        case SDL_SCANCODE_KP_PERIOD:
            if ((modifiers & KMOD_NUM) == 0) return extKey(ScanCode::del);
            return std::nullopt;
        default:
            break;
    }
    if (auto key = greyKey(scancode, ctrl)) return key;
    for (const KeypadKey& key : keypadKeys)
        if (key.scancode == scancode)
            return (modifiers & KMOD_NUM) == 0 ? greyKey(key.greyKey, ctrl) : std::nullopt;
    // Ctrl with a letter of the user's layout; with Alt too it is AltGr on
    // some systems, which types a character instead.
    if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z)
        return charKey(static_cast<uint8_t>(keycode - SDLK_a + 1));
    return std::nullopt;
}

std::vector<KeyPress> pcKeysOfText(std::string_view utf8) {
    std::vector<KeyPress> keys;
    for (std::size_t i = 0; i < utf8.size();)
        if (auto byte = cp437Of(nextCodePoint(utf8, i))) keys.push_back(charKey(*byte));
    return keys;
}

}  // namespace quorvale
