#pragma once
// The records of the calendar: a civil date, a date with everything derived
// from it, and the fixed tables the start-up fills.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace quorvale {

struct CalendarDate {
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int year = 0;   // the full year, 1990
};

// The classic calendar's date as the year-month-day value the rest of the
// program uses, and back: the edge where the classic calendar, which keeps its
// own day numbers and leap-year rule, meets the others. A field outside its
// range (a month past 12, a day past 31, a year beyond -32767 .. 32767) gives
// a value whose ok() is false.
inline std::chrono::year_month_day yearMonthDayOf(const CalendarDate& date) {
    using namespace std::chrono;
    const bool inRange = date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31 &&
                         date.year >= -32767 && date.year <= 32767;
    if (!inRange) return year_month_day{year{0}, month{0}, day{0}};
    return year_month_day{year{date.year}, month{static_cast<unsigned>(date.month)},
                          day{static_cast<unsigned>(date.day)}};
}
inline CalendarDate calendarDateOf(const std::chrono::year_month_day& date) {
    return CalendarDate{static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())),
                        static_cast<int>(date.year())};
}

struct DateInfo {
    CalendarDate date;
    double dayNumber = 0;        // 1 = 1 January 1900
    double julianDayNumber = 0;  // dayNumber + 2415020
    float daysSince1980 = 0;     // dayNumber - 29219
    int weekday = 0;             // 0 = Sunday
    std::string weekdayName;
    std::string monthName;
    std::string dayText;
    std::string yearText;
};

struct CalendarTables {
    std::array<std::string, 14> monthNames{};    // 1 to 12, and "Jan" again at 13
    std::array<int16_t, 14> daysBefore{};        // days before the month in a common year
    std::array<std::string, 11> weekdayNames{};  // 0 "Sun" to 6 "Sat"
};

void fillCalendarTables(CalendarTables& tables);

}  // namespace quorvale
