#pragma once
#include <string_view>

namespace quorvale {

// The "colors" capability of the terminal's terminfo entry, -1 when there is
// no entry.
int terminfoColours(std::string_view term);

}  // namespace quorvale
