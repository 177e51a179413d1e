// The window's keys as the PC's key presses.
#include "platform/window/sdl_keys.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

// One key down event and the key press it must give. An empty expected means the event gives none,
// either because the key has no PC code or because its character arrives by text input instead.
struct KeyCase {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    uint16_t modifiers;
    std::optional<KeyPress> expected;
};

TEST(SdlKeys, KeyDownEventsAsPcKeys) {
    const std::optional<KeyPress> none;
    // Modifiers are as much part of a case as the key. Left gives 75 alone and with Shift, but 115
    // with Ctrl. A Ctrl letter gives its place in the alphabet, taken from the keycode: the Q key
    // on a layout that puts a there gives 1, k gives 11 and z 26. Num Lock decides for the keypad:
    // 7 gives 71 with it off and nothing with it on, whereas Enter gives 13 even with it on.
    const KeyCase cases[] = {
        {SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, extKey(71)},
        {SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, extKey(72)},
        {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, extKey(73)},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, extKey(75)},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, extKey(77)},
        {SDL_SCANCODE_END, SDLK_END, KMOD_NONE, extKey(79)},
        {SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, extKey(80)},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, extKey(81)},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, extKey(82)},
        {SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, extKey(83)},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, extKey(115)},
        {SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RCTRL, extKey(116)},
        {SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, extKey(141)},
        {SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_RCTRL, extKey(146)},
        {SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT, extKey(75)},
        {SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, extKey(59)},
        {SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, extKey(68)},
        {SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, extKey(133)},
        {SDL_SCANCODE_F13, SDLK_F13, KMOD_NONE, none},  // the PC keyboard had none
        {SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, charKey(13)},
        {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, charKey(13)},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, charKey(27)},
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, charKey(8)},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, charKey(9)},
        {SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, extKey(15)},
        // Ctrl and a letter by the layout's letter, not the key's place.
        {SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, charKey(1)},
        {SDL_SCANCODE_Q, SDLK_a, KMOD_LCTRL, charKey(1)},
        {SDL_SCANCODE_K, SDLK_k, KMOD_RCTRL, charKey(11)},
        {SDL_SCANCODE_N, SDLK_n, KMOD_LCTRL | KMOD_CAPS, charKey(14)},
        {SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, charKey(26)},
        {SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_LALT, none},  // AltGr types a character
        // Characters arrive as text input.
        {SDL_SCANCODE_A, SDLK_a, KMOD_NONE, none},
        {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, none},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, none},
        {SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL, none},
        // The keypad: grey keys with Num Lock off, digits by text input with it on.
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, extKey(71)},
        {SDL_SCANCODE_KP_2, SDLK_KP_2, KMOD_NONE, extKey(80)},
        {SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_LCTRL, extKey(115)},
        {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, extKey(82)},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, extKey(83)},
        {SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, none},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, none},
        {SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, none},
    };
    for (const KeyCase& c : cases) {
        // Several rows share a scancode, so a failure needs both the key's name and its modifiers
        // to point to one row.
        SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
        SCOPED_TRACE(c.modifiers);
        // An empty optional equals only another empty one, so a row that expects none fails on any
        // key press at all.
        EXPECT_EQ(pcKeyOfKeyDown(c.scancode, c.keycode, c.modifiers), c.expected);
    }
}

// One text may hold several characters, and a character without a usable code must leave nothing
// behind, not a substitute.
TEST(SdlKeys, TextInputInCodePage437) {
    struct Case {
        const char* utf8;
        std::vector<KeyPress> expected;
    };
    // The two bytes C3 A9 are one character, U+00E9, which code page 437 holds at 0x82. In the
    // last row A9 continues no sequence and drops out alone, leaving the x and y around it.
    const Case cases[] = {
        {"a", {charKey('a')}},
        {"10/6/90",
         {charKey('1'), charKey('0'), charKey('/'), charKey('6'), charKey('/'), charKey('9'),
          charKey('0')}},
        {" ", {charKey(' ')}},
        {"\xC3\xA9", {charKey(0x82)}},  // é
        {"\xC3\x91", {charKey(0xA5)}},  // Ñ
        {"\xC2\xB0", {charKey(0xF8)}},  // °
        {"\xE2\x82\xAC", {}},           // € has no place in code page 437
        {"\xE2\x98\xBA", {}},           // ☺ is byte 1, which would read as Ctrl+A
        {"\xF0\x9F\x90\x9F", {}},       // a fish
        {"\x7F", {}},
        {"\xC3", {}},  // a cut-off sequence
        {"x\xA9y", {charKey('x'), charKey('y')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // Whole vectors are compared, so an extra, missing or misplaced key fails.
        EXPECT_EQ(pcKeysOfText(c.utf8), c.expected);
    }
}

}  // namespace
}  // namespace quorvale
