#pragma once
// The records of the calendar: a civil date, a date with everything derived
// from it, and the fixed tables the start-up fills.
#include <array>
#include <cstdint>
#include <string>

namespace quorvale {

struct CalendarDate {
    int month = 0;  // 1 to 12
    int day = 0;    // 1 to 31
    int year = 0;   // the full year, 1990
};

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
