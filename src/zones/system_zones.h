#pragma once
// The zones of the system's tz database (date/tz on the installed tzdata).
#include <memory>
#include <string>
#include <string_view>

#include "events/time_zone.h"

namespace quorvale::zones {

// Null when the installed tzdata lacks the zone.
std::unique_ptr<events::TimeZone> systemTimeZone(std::string_view name);

// The installed tzdata's version ("2025b"), read from the database's own
// file; the library itself says "unknown" on Debian.
std::string tzdataVersion();

}  // namespace quorvale::zones
