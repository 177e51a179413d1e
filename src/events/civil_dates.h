#pragma once
// The engine's calendar date, and the arithmetic on it: proleptic Gregorian
// dates and the days since 1970-01-01.
#include <chrono>

namespace quorvale::events {

// A local calendar date. The one year-month-day value of the engine, the
// export, the server and the classic program's interface; the classic
// calendar keeps its own day numbers and converts at its edge.
using LocalDate = std::chrono::year_month_day;

// Given a year (-32767 .. 32767), a month (1 .. 12) and a day (1 .. 31);
// returns that date, not checked: LocalDate::ok() says whether the calendar
// has it (29 February in years divisible by 4 but not by 100 unless by 400).
constexpr LocalDate dateOf(int year, int month, int day) {
    return LocalDate{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                     std::chrono::day{static_cast<unsigned>(day)}};
}
// Given a date; return its year, its month 1 .. 12 and its day 1 .. 31.
constexpr int yearOf(const LocalDate& date) { return static_cast<int>(date.year()); }
constexpr int monthOf(const LocalDate& date) {
    return static_cast<int>(static_cast<unsigned>(date.month()));
}
constexpr int dayOf(const LocalDate& date) {
    return static_cast<int>(static_cast<unsigned>(date.day()));
}

// Given a calendar date; returns its day count from 1970-01-01 (day 0),
// negative before it.
inline long daysFromCivil(const LocalDate& date) {
    return std::chrono::sys_days{date}.time_since_epoch().count();
}
// Given a day count from 1970-01-01 within the years -32767 .. 32767; returns
// its calendar date (the inverse of daysFromCivil).
inline LocalDate civilFromDays(long days) {
    return LocalDate{std::chrono::sys_days{std::chrono::days{days}}};
}
// Given a calendar date and a count of days (either sign); returns the date
// that many days after it.
inline LocalDate addDays(const LocalDate& date, long days) {
    return civilFromDays(daysFromCivil(date) + days);
}
// Given a calendar date; returns the date after it.
inline LocalDate nextDate(const LocalDate& date) { return addDays(date, 1); }
// Given two calendar dates; returns to - from in days.
inline long daysBetween(const LocalDate& from, const LocalDate& to) {
    return daysFromCivil(to) - daysFromCivil(from);
}
// Given a calendar date; returns its weekday, 0 for Monday .. 6 for Sunday.
inline int weekdayIndex(const LocalDate& date) {
    return static_cast<int>(std::chrono::weekday{std::chrono::sys_days{date}}.iso_encoding()) - 1;
}

}  // namespace quorvale::events
