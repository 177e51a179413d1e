#pragma once
// The prime-times table, one line a date.
#include "core/context.h"

namespace quorvale {

// One date's line of the prime-times table, on the screen and, with hard
// copy, on the printer; the heading first.
void writeTableLine(Context& ctx);

}  // namespace quorvale
