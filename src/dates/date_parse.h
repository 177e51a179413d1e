#pragma once
// The reading of a typed date, month/day/year with a two-digit year.
#include <optional>
#include <string_view>

#include "core/calendar_types.h"
#include "core/day_times.h"

namespace quorvale {

// The date that text names, or nullopt when it names none: the caller then
// shows "DATE ERROR" and asks again. Texts shorter than 6 characters, any
// character but digits and "/", a month outside 1 to 12, a day of 0 or past
// the month's end, and fewer than two separators (no day was given) all fail.
// With fullYears, a calculation with a calendar of its own (dayOfDate set),
// a year of exactly four digits is that year on its calendar, served or
// refused by it (2/29/2100 is refused), and a year of three or more than
// four digits is refused; one or two digits keep the century rule.
std::optional<DateInfo> parseDate(const CalendarTables& tables, std::string_view text,
                                  const TimesSource* fullYears = nullptr);

}  // namespace quorvale
