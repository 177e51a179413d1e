/*
 * Checks dates and converts them to and from a serial day count, under the Gregorian leap rule
 * with its 100- and 400-year exceptions. nextDate relies on the two conversions being inverses,
 * which carries it over month and year ends.
 */
#include "events/civil_dates.h"

namespace quorvale::events {

namespace {

bool isLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : days[m - 1];
}

}  // namespace

// The month is tested first, because daysInMonth indexes its table with it unchecked.
bool isCalendarDate(const LocalDate& d) {
    return d.month >= 1 && d.month <= 12 && d.day >= 1 && d.day <= daysInMonth(d.year, d.month);
}

// The count of days in eras of 400 years, which repeat exactly; March first,
// so that the leap day ends the counted year.
long daysFromCivil(const LocalDate& d) {
    const long y = d.year - (d.month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yearOfEra = y - era * 400;
    // March counts as month 0, so 1 April gives (153 * 1 + 2) / 5 = 31 days.
    const long dayOfYear = (153 * (d.month + (d.month > 2 ? -3 : 9)) + 2) / 5 + d.day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // Day 0 is 1 January 1970: four eras make 584388 days, 135080 more lie within the era, and
    // 719468 comes off.
    return era * 146097 + dayOfEra - 719468;
}

LocalDate civilFromDays(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long dayOfEra = z - era * 146097;
    // The leap days passed so far are taken out first; otherwise dividing by 365 would reach the
    // next year too early.
    const long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return {year, month, day};
}

LocalDate nextDate(const LocalDate& d) { return civilFromDays(daysFromCivil(d) + 1); }

}  // namespace quorvale::events
