#pragma once
// Proleptic Gregorian dates and the days since 1970-01-01.
#include "events/time_zone.h"

namespace quorvale::events {

bool isCalendarDate(const LocalDate& date);
long daysFromCivil(const LocalDate& date);
LocalDate civilFromDays(long days);
LocalDate nextDate(const LocalDate& date);

}  // namespace quorvale::events
