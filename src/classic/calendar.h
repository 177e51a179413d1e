#pragma once
// Day numbers and the civil calendar: a date becomes a serial day count
// (1 = 1 January 1900) and back, with the counts the astronomy needs and the
// texts every date label is built from.
#include <span>
#include <string>
#include <string_view>

#include "core/calendar_types.h"

namespace quorvale {

// The day counts, weekday and texts of a valid date. 1900 counts as a common
// year; every fourth year after it is a leap year.
DateInfo dateFromCalendar(const CalendarTables& tables, const CalendarDate& date);

// The weekday and texts of date on the day number a calendar other than
// the classic one gives it (1 = 1 January 1900, a Monday).
DateInfo dateOnDayNumber(const CalendarTables& tables, const CalendarDate& date, double dayNumber);

// Whether a year (or a count of years) is a whole multiple of 4.
bool isMultipleOf4(float years);

// The exact inverse of dateFromCalendar for every date from 1901 on; a block
// of dates is walked by adding 1 to the day number and converting back.
DateInfo dateFromDayNumber(const CalendarTables& tables, double dayNumber);
// The same into info, its texts keeping their storage: the step of a block
// of dates to the next day.
void setDateFromDayNumber(const CalendarTables& tables, double dayNumber, DateInfo& info);

// "Sat - Oct 6, 1990": no blanks or zeros are added, so labels vary in length.
std::string formatDateLabel(const DateInfo& info);
// The same label written into buffer, for a caller that writes it on at
// once; an empty text when it does not fit.
std::string_view writeDateLabel(const DateInfo& info, std::span<char> buffer);

}  // namespace quorvale
