#include "dates/date_parse.h"

#include <string>

#include "classic/calendar.h"
#include "core/error_positions.h"
#include "core/float_rules.h"
#include "core/number_text.h"

namespace quorvale {

namespace {

constexpr std::size_t shortestDateText = 6;  // "1/1/80"

// Years typed as 80 to 99 are 1980 to 1999, smaller ones 2000 to 2079.
constexpr float firstYearOfCentury = 80;
// A year typed with four digits is the year itself; the calendar's day counts
// start in 1980, so an earlier one is refused.
constexpr float firstFullYear = 1000;
constexpr float firstCalendarYear = 1980;

// A year this large cannot be typed into the 8-wide date field; it is turned
// away here only so that it never overflows the whole-number year.
constexpr float largestYearValue = 9999999;

float stored(double value) { return storeFloat(value, ErrorPosition::dateArithmetic); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

float lastDayOf(float month, float year) {
    if (month == 2) return isMultipleOf4(year) ? 29 : 28;
    if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
    return 31;
}

}  // namespace

std::optional<DateInfo> parseDate(const CalendarTables& tables, std::string_view text,
                                  const TimesSource* fullYears) {
    if (text.size() < shortestDateText) return std::nullopt;
    std::string digits;
    float separators = 0;
    float month = 0;
    float day = 0;
    for (char c : text) {
        if (isDigit(c)) {
            digits += c;
            continue;
        }
        if (c != '/') return std::nullopt;
        separators = stored(separators + 1.0);
        // An empty field has the value 0 and so fails its range check. Every
        // separator but the second closes a month: 1/2/3/4 is month 3.
        const float value = textToNumber(digits);
        if (separators == 2) {
            day = value;
            if (day < 1) return std::nullopt;
        } else {
            month = value;
            if (month < 1 || month > 12) return std::nullopt;
        }
        digits.clear();
    }
    // 123456 or 12/3456 names no day: the same fault as any other.
    if (separators < 2) return std::nullopt;
    if (fullYears && fullYears->dayOfDate && digits.size() > 2) {
        if (digits.size() != 4) return std::nullopt;
        const CalendarDate date{static_cast<int>(month), static_cast<int>(day), std::stoi(digits)};
        double dayNumber = 0;
        if (!fullYears->dayOfDate(fullYears->self, yearMonthDayOf(date), dayNumber))
            return std::nullopt;
        return dateOnDayNumber(tables, date, dayNumber);
    }
    const float yearValue = textToNumber(digits);
    if (yearValue > largestYearValue) return std::nullopt;
    float year = yearValue;
    if (yearValue < firstYearOfCentury)
        year = stored(2000.0 + yearValue);
    else if (yearValue < firstFullYear)
        year = stored(1900.0 + yearValue);
    else if (yearValue < firstCalendarYear)
        return std::nullopt;
    if (day > lastDayOf(month, year)) return std::nullopt;
    return dateFromCalendar(tables, CalendarDate{static_cast<int>(month), static_cast<int>(day),
                                                 static_cast<int>(year)});
}

}  // namespace quorvale
