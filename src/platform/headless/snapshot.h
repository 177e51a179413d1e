#pragma once
// Pictures of the machine as JSON: what a person would see on the screen.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/machine.h"

namespace quorvale {

// index, reason ("key", "pause", "end"), time in virtual seconds, mode, and
// the screen: text, fg, bg, border, cursor, bells (text mode) or background,
// palette, pixels, text (chart mode).
nlohmann::json snapshotJson(const Machine& machine, int index, const std::string& reason,
                            double time_s, uint64_t bellsSincePrevious);

}  // namespace quorvale
