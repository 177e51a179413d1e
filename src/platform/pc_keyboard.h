#pragma once
// The PC keyboard's extended keys held with Shift or Ctrl: the scan codes
// the BIOS of an enhanced keyboard reported for them. Every frontend turns
// its modified keys into PC keys here, so that a key means the same in a
// terminal and in the window.
#include <cstdint>

#include "platform/keyboard.h"

namespace quorvale {

// Ctrl+@ (Ctrl+2, Ctrl+Space) gives NUL 3 on the PC.
inline constexpr uint8_t ctrlAtScanCode = 3;

// The key press of an extended key with the modifiers held. Ctrl wins over
// Shift; Shift changes only the function keys (F1 to F10 become 84 to 93,
// F11 and F12 135 and 136); Ctrl gives the function keys 94 to 103 and 137,
// 138, and the grey keys the codes of their own the PC had for them
// (Ctrl+Up 141, Ctrl+Ins 146 ...). A key the PC had no Ctrl code for stays
// itself.
KeyPress pcExtendedKey(uint8_t scanCode, bool shift, bool ctrl);

}  // namespace quorvale
