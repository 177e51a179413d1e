#pragma once
// The files of the installed tz database: a zone's file opened by its name,
// and the database's version.
#include <optional>
#include <string>
#include <string_view>

namespace quorvale::zones {

// Where Debian installs the database (TZDIR is not read: a zone's answers do
// not change with the environment).
inline constexpr std::string_view zoneinfoDirectory = "/usr/share/zoneinfo";

// True for a name of the database's form ("America/Chicago", "Etc/GMT+5"):
// letters, digits, '_', '-', '+' in parts split by single '/', no leading or
// trailing '/', at most 255 characters. The copies under posix/ and right/,
// posixrules, Factory and localtime (the machine's own zone) are no zones.
bool isZoneName(std::string_view name);

// The bytes of the zone file `name` under `directory`, at most tzifMaxBytes
// (tzif_file.h). A link inside the directory is followed (US/Central to
// America/Chicago); null for a name isZoneName refuses, a path that leaves
// the directory, anything but a regular file, a larger file or one unread.
std::optional<std::string> readZoneFile(std::string_view directory, std::string_view name);

// "2025b" from the first line of tzdata.zi ("# version 2025b"), else from a
// +VERSION file; empty when neither says.
std::string readTzdataVersion(std::string_view directory);

}  // namespace quorvale::zones
