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

}  // namespace quorvale
