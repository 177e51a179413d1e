// The terminal and the window give the same PC key for the same key: one
// list of keys through both frontends' translators.
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/key_decoder.h"
#include "platform/window/sdl_keys.h"

namespace quorvale {
namespace {

// One key as both frontends receive it, with the single PC key expected from each. SDL needs three
// values for what the terminal sends as one byte sequence.
struct Key {
    const char* name;
    std::string xterm;  // what xterm sends for it
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    uint16_t modifiers;
    KeyPress pc;
};

// Uses a new decoder per call, so an unfinished sequence from one row cannot leak into the next.
// Draining until nextKey is empty makes surplus keys visible to the comparison.
std::vector<KeyPress> throughTerminal(const std::string& bytes) {
    KeyDecoder decoder;
    // The bytes arrive at time 0 and expiry runs at 1000, because an Esc byte alone could still be
    // the start of a longer sequence.
    decoder.feed(bytes, 0);
    decoder.expire(1000);  // a lone Esc is the Esc key after a while
    std::vector<KeyPress> keys;
    while (auto key = decoder.nextKey()) keys.push_back(*key);
    return keys;
}

// The translators are not compared with each other but each with the expected key, so a failure
// shows which of them is wrong.
TEST(FrontendKeys, TerminalAndWindowAgree) {
    // In xterm's sequences the number after the semicolon is 1 plus 1 for Shift and 4 for Ctrl: 2
    // is Shift, 5 is Ctrl and 6 is both. Shift+Left must give the same key as Left. With Ctrl and
    // Shift together Ctrl wins: Ctrl+Shift+F1 expects 94, in the run that reaches 103 at Ctrl+F10,
    // not the 84 of Shift+F1.
    const Key keys[] = {
        {"Enter", "\r", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, charKey(13)},
        {"Esc", "\x1b", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, charKey(27)},
        {"Backspace", "\x7f", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, charKey(8)},
        {"Tab", "\t", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, charKey(9)},
        {"Shift+Tab", "\x1b[Z", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, extKey(15)},
        {"Ctrl+K", "\x0b", SDL_SCANCODE_K, SDLK_k, KMOD_LCTRL, charKey(11)},
        {"Up", "\x1b[A", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, extKey(72)},
        {"Down", "\x1b[B", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, extKey(80)},
        {"Left", "\x1b[D", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, extKey(75)},
        {"Right", "\x1b[C", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_NONE, extKey(77)},
        {"Home", "\x1b[H", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, extKey(71)},
        {"End", "\x1b[F", SDL_SCANCODE_END, SDLK_END, KMOD_NONE, extKey(79)},
        {"PgUp", "\x1b[5~", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, extKey(73)},
        {"PgDn", "\x1b[6~", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, extKey(81)},
        {"Ins", "\x1b[2~", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, extKey(82)},
        {"Del", "\x1b[3~", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, extKey(83)},
        {"Ctrl+Up", "\x1b[1;5A", SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL, extKey(141)},
        {"Ctrl+Down", "\x1b[1;5B", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_LCTRL, extKey(145)},
        {"Ctrl+Left", "\x1b[1;5D", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL, extKey(115)},
        {"Ctrl+Right", "\x1b[1;5C", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RCTRL, extKey(116)},
        {"Ctrl+Home", "\x1b[1;5H", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_LCTRL, extKey(119)},
        {"Ctrl+End", "\x1b[1;5F", SDL_SCANCODE_END, SDLK_END, KMOD_LCTRL, extKey(117)},
        {"Ctrl+PgUp", "\x1b[5;5~", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL, extKey(132)},
        {"Ctrl+PgDn", "\x1b[6;5~", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_LCTRL, extKey(118)},
        {"Ctrl+Ins", "\x1b[2;5~", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_LCTRL, extKey(146)},
        {"Ctrl+Del", "\x1b[3;5~", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_LCTRL, extKey(147)},
        {"Shift+Left", "\x1b[1;2D", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LSHIFT, extKey(75)},
        {"F1", "\x1bOP", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, extKey(59)},
        {"F10", "\x1b[21~", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, extKey(68)},
        {"F12", "\x1b[24~", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, extKey(134)},
        {"Shift+F1", "\x1b[1;2P", SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT, extKey(84)},
        {"Shift+F11", "\x1b[23;2~", SDL_SCANCODE_F11, SDLK_F11, KMOD_LSHIFT, extKey(135)},
        {"Ctrl+F10", "\x1b[21;5~", SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL, extKey(103)},
        {"Ctrl+F12", "\x1b[24;5~", SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL, extKey(138)},
        {"Ctrl+Shift+F1", "\x1b[1;6P", SDL_SCANCODE_F1, SDLK_F1, KMOD_LCTRL | KMOD_LSHIFT,
         extKey(94)},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.name);
        // Comparing whole vectors also fails when a sequence is split into several keys, such as
        // Esc followed by its letters.
        EXPECT_EQ(throughTerminal(key.xterm), std::vector<KeyPress>{key.pc});
        // An empty optional, meaning no PC key for this key press, fails here too.
        EXPECT_EQ(pcKeyOfKeyDown(key.scancode, key.keycode, key.modifiers),
                  std::optional<KeyPress>(key.pc));
    }
}

// Printable characters reach the window as UTF-8 text and not as key presses, so this goes through
// pcKeysOfText instead of pcKeyOfKeyDown.
TEST(FrontendKeys, TypedCharactersAgree) {
    struct Typed {
        const char* utf8;
        // An empty list means that the character must be dropped without giving a key or a
        // substitute.
        std::vector<KeyPress> pc;
    };
    // The expected bytes are those of code page 437, where é is 0x82 and ° is 0xF8, so two bytes
    // of UTF-8 become one key.
    const Typed typed[] = {
        {"a", {charKey('a')}},         {"\xC3\xA9", {charKey(0x82)}},  // é
        {"\xC2\xB0", {charKey(0xF8)}},                                 // °
        {"\xE2\x82\xAC", {}},  // € has no place in code page 437
        {"\xE2\x98\xBA", {}},  // ☺ is byte 1, which would read as Ctrl+A
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.utf8);
        EXPECT_EQ(throughTerminal(t.utf8), t.pc);
        EXPECT_EQ(pcKeysOfText(t.utf8), t.pc);
    }
}

}  // namespace
}  // namespace quorvale
