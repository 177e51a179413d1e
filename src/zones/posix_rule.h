#pragma once
// The rule a zone follows after the last change its tz file lists: the POSIX
// TZ string at the end of the file ("CST6CDT,M3.2.0,M11.1.0"). The files list
// changes up to 2037 only; the rule carries daylight saving on from there.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvale::zones {

struct PosixDate {
    enum class Kind { monthWeekDay, julianNoLeap, dayOfYear };
    Kind kind = Kind::monthWeekDay;
    int month = 1;           // monthWeekDay: 1 .. 12
    int week = 1;            // monthWeekDay: 1 .. 5, 5 the last
    int weekday = 0;         // monthWeekDay: 0 Sunday .. 6
    int day = 0;             // julianNoLeap: 1 .. 365 (no 29 February); dayOfYear: 0 .. 365
    int timeSeconds = 7200;  // local time of the change, may be below 0 or past 24 h
};

struct PosixRule {
    std::string standardAbbreviation;
    int standardOffsetSeconds = 0;  // local minus UT
    bool hasDaylightSaving = false;
    std::string daylightAbbreviation;
    int daylightOffsetSeconds = 0;
    PosixDate daylightStart;  // local time in standard time
    PosixDate daylightEnd;    // local time in daylight time
};

// Null for a string that is not a TZ rule.
std::optional<PosixRule> parsePosixRule(std::string_view text);

struct PosixOffset {
    int offsetSeconds = 0;
    const std::string* abbreviation = nullptr;
};

// The offset in force at a UT second, years 1 to 9999.
PosixOffset posixOffsetAt(const PosixRule& rule, std::int64_t utSeconds);

// The first UT second at or after a local time (local seconds since
// 1970-01-01 00:00 as read on the wall): the earlier one of a repeated time,
// the change itself for a skipped one.
std::int64_t posixFirstInstantAt(const PosixRule& rule, std::int64_t localSeconds);

}  // namespace quorvale::zones
