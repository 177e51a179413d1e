#pragma once
// Proleptic Gregorian dates and the days since 1970-01-01.
#include "events/time_zone.h"

namespace quorvale::events {

// Given a year (any), month and day; returns whether the Gregorian calendar
// has that date (1 <= month <= 12, 1 <= day <= the month's length, 29
// February in years divisible by 4 but not by 100 unless by 400).
bool isCalendarDate(const LocalDate& date);
// Given a calendar date; returns its day count from 1970-01-01 (day 0),
// negative before it.
long daysFromCivil(const LocalDate& date);
// Given a day count from 1970-01-01; returns its calendar date (the inverse
// of daysFromCivil for every count).
LocalDate civilFromDays(long days);
// Given a calendar date; returns the date after it.
LocalDate nextDate(const LocalDate& date);

}  // namespace quorvale::events
