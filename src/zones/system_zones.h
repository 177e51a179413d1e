#pragma once
// The zones of the system's tz database, each read from its own TZif file.
#include <memory>
#include <string>
#include <string_view>

#include "events/time_zone.h"

namespace quorvale::zones {

// The zone of that name in the installed database (zoneinfo_files.h says
// which names are zones); null when there is no such zone or its file is
// damaged.
std::unique_ptr<events::TimeZone> systemTimeZone(std::string_view name);

// A zone from the bytes of a TZif file, called `name`; null for bytes that
// are not one (tzif_file.h).
std::unique_ptr<events::TimeZone> zoneFromTzif(std::string name, std::string_view bytes);

// The installed tzdata's version ("2025b"), read from the database's own
// file; "unknown" when it says none.
std::string tzdataVersion();

}  // namespace quorvale::zones
