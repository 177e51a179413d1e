#pragma once
// The window's keys as PC key presses. Characters come from SDL's text
// input, so the user's keyboard layout decides them; the extended keys and
// the control keys come from the key-down event, the extended ones by the
// physical key. Pure functions, no SDL calls.
#include <SDL2/SDL_keyboard.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace quorvale {

// The PC key press of a key-down event, or nothing when the key is either
// one that text input delivers (letters, digits, blanks, the keypad with Num
// Lock on) or one the PC keyboard did not have.
std::optional<KeyPress> pcKeyOfKeyDown(SDL_Scancode scancode, SDL_Keycode keycode,
                                       uint16_t modifiers);

// The characters of a text input event in code page 437; characters the PC
// could not show are left out.
std::vector<KeyPress> pcKeysOfText(std::string_view utf8);

}  // namespace quorvale
