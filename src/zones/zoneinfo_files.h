#pragma once
// The files of the installed tz database that date/tz does not read for us.
#include <optional>
#include <string>
#include <string_view>

namespace quorvale::zones {

// Where date/tz finds the database on Debian (it does not look at TZDIR).
inline constexpr std::string_view zoneinfoDirectory = "/usr/share/zoneinfo";

// The POSIX TZ rule at the end of a zone's TZif file (version 2 on), empty
// where the zone has none; null when the file is missing or not TZif 2+.
std::optional<std::string> readTzifRule(const std::string& path);

// "2025b" from the first line of tzdata.zi ("# version 2025b"), else from a
// +VERSION file; empty when neither says.
std::string readTzdataVersion(std::string_view directory);

}  // namespace quorvale::zones
