#pragma once
// A compiled tz zone file (TZif, RFC 8536, versions 1 to 3; version 4's
// layout is the same) read from its bytes: the changes of offset it lists,
// its local time types and, from version 2 on, its footer's POSIX TZ rule.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::zones {

struct TzifType {
    int offsetSeconds = 0;  // local time minus UT
    bool isDaylight = false;
    std::string abbreviation;  // "CDT"
};

struct TzifChange {
    std::int64_t at = 0;   // UT seconds since 1970 from which the type holds
    std::size_t type = 0;  // index into TzifFile::types
};

struct TzifFile {
    std::vector<TzifChange> changes;  // ascending
    std::vector<TzifType> types;      // at least one
    std::string rule;                 // the footer's TZ string, empty when none
};

// The largest file read as a zone; real ones are a few kilobytes.
inline constexpr std::size_t tzifMaxBytes = 256 * 1024;

// Version 1 files are read from their 32-bit block, later ones from the
// 64-bit block and footer. Null for bytes that are not a whole, consistent
// TZif file: a wrong magic or version, counts past the end, a type or
// abbreviation index out of range, changes out of order, an offset beyond
// 26 hours, a footer without its newlines.
std::optional<TzifFile> parseTzif(std::string_view bytes);

}  // namespace quorvale::zones
