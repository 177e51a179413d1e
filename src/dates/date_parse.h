#pragma once
// The reading of a typed date, month/day/year with a two-digit year.
#include <optional>
#include <string_view>

#include "core/calendar_types.h"

namespace quorvale {

// The date that text names, or nullopt when it names none: the caller then
// shows "DATE ERROR" and asks again. Texts shorter than 6 characters, any
// character but digits and "/", a month outside 1 to 12, a day of 0 or past
// the month's end, and fewer than two separators (no day was given) all fail.
std::optional<DateInfo> parseDate(const CalendarTables& tables, std::string_view text);

}  // namespace quorvale
