#pragma once
// Text from outside (a key script's token, a path, a fault's words) as a
// message on the terminal shows it.
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvale {

// Control bytes, bytes past ASCII and backslashes as \xNN, so that none
// reaches the terminal raw; cut to `most` characters with "...".
std::string shownText(std::string_view text, std::size_t most);

// A line for the terminal: control characters (C0, DEL and the C1 controls,
// ESC among them) and bytes that are not UTF-8 as \xNN, every printable
// character kept, so that a place's name reads as it is and no outside text
// reaches the terminal raw; cut to `most` bytes, at a character's start,
// with "...".
std::string terminalLine(std::string_view text, std::size_t most);

}  // namespace quorvale
