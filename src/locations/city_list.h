#pragma once
#include "shell/context.h"

namespace quorvale {

// The city list: pick one of 76 cities as the active location.
Reentry runCityList(Context& ctx);

}  // namespace quorvale
