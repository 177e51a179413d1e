/*
 * Turns SDL's key events into PC key presses along two paths that must not overlap. pcKeyOfKeyDown
 * answers for control keys, extended keys and Ctrl with a letter, and returns nothing for keys
 * that type a character. Those reach pcKeysOfText through the text input event, so answering for
 * them in both places would enter them twice. No state is kept between calls.
 */
#include "platform/window/sdl_keys.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/pc_keyboard.h"

namespace quorvale {

namespace {

// The PC's scan codes of the grey keys and the function keys.
struct ExtendedKey {
    SDL_Scancode scancode;
    uint8_t scanCode;
};
// F2 to F9 are counted up from f1, which relies on their scan codes being consecutive.
constexpr std::array<ExtendedKey, 22> extendedKeys{{
    {SDL_SCANCODE_HOME, ScanCode::home},   {SDL_SCANCODE_UP, ScanCode::up},
    {SDL_SCANCODE_PAGEUP, ScanCode::pgUp}, {SDL_SCANCODE_LEFT, ScanCode::left},
    {SDL_SCANCODE_RIGHT, ScanCode::right}, {SDL_SCANCODE_END, ScanCode::end},
    {SDL_SCANCODE_DOWN, ScanCode::down},   {SDL_SCANCODE_PAGEDOWN, ScanCode::pgDn},
    {SDL_SCANCODE_INSERT, ScanCode::ins},  {SDL_SCANCODE_DELETE, ScanCode::del},
    {SDL_SCANCODE_F1, ScanCode::f1},       {SDL_SCANCODE_F2, ScanCode::f1 + 1},
    {SDL_SCANCODE_F3, ScanCode::f1 + 2},   {SDL_SCANCODE_F4, ScanCode::f1 + 3},
    {SDL_SCANCODE_F5, ScanCode::f1 + 4},   {SDL_SCANCODE_F6, ScanCode::f1 + 5},
    {SDL_SCANCODE_F7, ScanCode::f1 + 6},   {SDL_SCANCODE_F8, ScanCode::f1 + 7},
    {SDL_SCANCODE_F9, ScanCode::f1 + 8},   {SDL_SCANCODE_F10, ScanCode::f10},
    {SDL_SCANCODE_F11, ScanCode::f11},     {SDL_SCANCODE_F12, ScanCode::f12},
}};

// With Num Lock off the keypad is a second set of grey keys.
struct KeypadKey {
    SDL_Scancode scancode;
    SDL_Scancode greyKey;
};
// Each greyKey must also stand in extendedKeys, where greyKey() looks it up; without an entry
// there the keypad key would give nothing.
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

std::optional<KeyPress> greyKey(SDL_Scancode scancode, bool shift, bool ctrl) {
    for (const ExtendedKey& key : extendedKeys)
        if (key.scancode == scancode) return pcExtendedKey(key.scanCode, shift, ctrl);
    return std::nullopt;
}

// Decodes one UTF-8 sequence; a malformed byte stands for itself as U+FFFD.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    // The number of continuation bytes still to come, or -1 when the lead is itself a continuation
    // byte.
    int length = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (length < 0) return 0xFFFD;
    // The mask keeps the lead's payload bits: for C3 A9, length is 1 and C3 & 1F gives 3, then 3
    // << 6 | 29 gives E9, the letter é.
    char32_t point = length == 0 ? lead : lead & (0x3F >> length);
    for (; length > 0; --length) {
        // A byte that does not continue the sequence is left unread, so the next call starts with
        // it and no valid character is swallowed.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
        point = (point << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return point;
}

}  // namespace

std::optional<KeyPress> pcKeyOfKeyDown(SDL_Scancode scancode, SDL_Keycode keycode,
                                       uint16_t modifiers) {
    const bool ctrl = (modifiers & KMOD_CTRL) != 0;
    const bool alt = (modifiers & KMOD_ALT) != 0;
    const bool shift = (modifiers & KMOD_SHIFT) != 0;
    // These keys are settled before Ctrl is looked at, so Ctrl with Enter still gives 13.
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return charKey(13);
        case SDL_SCANCODE_ESCAPE:
            return charKey(27);
        case SDL_SCANCODE_BACKSPACE:
            return charKey(8);
        case SDL_SCANCODE_TAB:
            return shift ? extKey(ScanCode::shiftTab) : charKey(9);  // the PC's back-tab
        case SDL_SCANCODE_KP_PERIOD:
            // With Num Lock on the key types a character, which text input delivers.
            if ((modifiers & KMOD_NUM) == 0) return pcExtendedKey(ScanCode::del, shift, ctrl);
            return std::nullopt;
        default:
            break;
    }
    if (auto key = greyKey(scancode, shift, ctrl)) return key;
    for (const KeypadKey& key : keypadKeys)
        if (key.scancode == scancode)
            return (modifiers & KMOD_NUM) == 0 ? greyKey(key.greyKey, shift, ctrl) : std::nullopt;
    // Ctrl with a letter of the user's layout; with Alt too it is AltGr on
    // some systems, which types a character instead.
    if (ctrl && !alt && keycode >= SDLK_a && keycode <= SDLK_z)
        return charKey(static_cast<uint8_t>(keycode - SDLK_a + 1));
    return std::nullopt;
}

std::vector<KeyPress> pcKeysOfText(std::string_view utf8) {
    std::vector<KeyPress> keys;
    // The loop needs no increment: nextCodePoint moves i on by at least one byte, even in
    // malformed text.
    for (std::size_t i = 0; i < utf8.size();)
        if (auto byte = cp437OfTyped(nextCodePoint(utf8, i))) keys.push_back(charKey(*byte));
    return keys;
}

}  // namespace quorvale
