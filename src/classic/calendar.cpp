#include "classic/calendar.h"

#include <cmath>

#include "core/error_positions.h"
#include "core/float_rules.h"
#include "core/number_text.h"

namespace quorvale {

namespace {

constexpr double julianDayOffset = 2415020;  // JulianDayNumber - DayNumber
constexpr double dayNumberOf1979Dec31 = 29219;

float stored(double value) { return storeFloat(value, ErrorPosition::dateArithmetic); }

// Sets text to the number text of a whole number without its sign blank:
// "6", "1990". Days and years of valid dates are whole and well inside
// seven digits; their digits are written in place.
void setNumberTextWithoutSign(std::string& text, int value) {
    if (value < 0 || value > 9999) {
        text = numberToText(value).substr(1);
        return;
    }
    const std::size_t digits = value >= 1000 ? 4 : value >= 100 ? 3 : value >= 10 ? 2 : 1;
    if (text.size() != digits) text.resize(digits);
    // Through a pointer of its own: a character store could be the string's.
    char* const digitsAt = text.data();
    for (std::size_t i = digits; i-- > 0; value /= 10)
        digitsAt[i] = static_cast<char>('0' + value % 10);
}

// The remainders below are of whole numbers, taken in integers where the
// value is whole and small enough; fmod only for any other value.
bool isWhole(double value) { return value == std::trunc(value) && std::fabs(value) < 1e15; }

}  // namespace

bool isMultipleOf4(float years) {
    if (isWhole(years)) return static_cast<int64_t>(years) % 4 == 0;
    return std::fmod(years, 4.0) == 0;
}

namespace {

// Fills in everything a date derives from its month, day, year and day
// number, into info, whose texts keep their storage.
void completeDate(const CalendarTables& tables, const CalendarDate& date, double dayNumber,
                  DateInfo& info) {
    info.date = date;
    info.dayNumber = dayNumber;
    info.julianDayNumber = dayNumber + julianDayOffset;
    info.daysSince1980 = stored(dayNumber - dayNumberOf1979Dec31);
    // 1 January 1900 (day 1) was a Monday, weekday 1. Day numbers are never
    // below 1 here, but a negative remainder would index outside the table.
    double weekday = isWhole(dayNumber) ? static_cast<double>(static_cast<int64_t>(dayNumber) % 7)
                                        : std::fmod(dayNumber, 7.0);
    if (weekday < 0) weekday += 7;
    info.weekday = static_cast<int>(weekday);
    // A block's next day mostly keeps its month: its name is copied only
    // when it changes.
    info.weekdayName = tables.weekdayNames[info.weekday];
    if (info.monthName != tables.monthNames[date.month])
        info.monthName = tables.monthNames[date.month];
    setNumberTextWithoutSign(info.dayText, date.day);
    setNumberTextWithoutSign(info.yearText, date.year);
}

DateInfo completeDate(const CalendarTables& tables, const CalendarDate& date, double dayNumber) {
    DateInfo info;
    completeDate(tables, date, dayNumber, info);
    return info;
}

// " - ", " " and ", " between the four parts.
std::size_t dateLabelLength(const DateInfo& info) {
    return info.weekdayName.size() + info.monthName.size() + info.dayText.size() +
           info.yearText.size() + 6;
}

}  // namespace

DateInfo dateOnDayNumber(const CalendarTables& tables, const CalendarDate& date, double dayNumber) {
    return completeDate(tables, date, dayNumber);
}

DateInfo dateFromCalendar(const CalendarTables& tables, const CalendarDate& date) {
    const float yy = stored(date.year - 1900.0);
    double dayNumber = 365.0 * yy + std::floor(yy / 4.0) + tables.daysBefore[date.month] + date.day;
    // floor(yy / 4) already counts this year's 29 February, which January and
    // February have not reached yet. 1900 (yy = 0) counts none.
    if (isMultipleOf4(yy) && yy != 0 && (date.month == 1 || date.month == 2)) dayNumber -= 1;
    return completeDate(tables, date, dayNumber);
}

void setDateFromDayNumber(const CalendarTables& tables, double dayNumber, DateInfo& info) {
    // 365.25 is exact in binary, and the quotient is taken in double.
    const float yy = stored(std::floor(dayNumber / 365.25));
    // The day of the year as if February had 28 days.
    float t = stored(dayNumber - 365.0 * yy - std::floor(yy / 4.0));
    CalendarDate date;
    date.year = static_cast<int>(yy) + 1900;
    if (isMultipleOf4(yy) && t == 59) {
        date.month = 2;
        date.day = 29;
        completeDate(tables, date, dayNumber, info);
        return;
    }
    if (isMultipleOf4(yy) && t < 59) t = stored(t + 1.0);  // January and February of a leap year
    date.month = 12;
    for (int m = 1; m <= 12; ++m) {
        if (tables.daysBefore[m] <= t && t <= tables.daysBefore[m + 1]) {
            date.month = m;
            break;
        }
    }
    date.day = static_cast<int>(t - tables.daysBefore[date.month]);
    completeDate(tables, date, dayNumber, info);
}

DateInfo dateFromDayNumber(const CalendarTables& tables, double dayNumber) {
    DateInfo info;
    setDateFromDayNumber(tables, dayNumber, info);
    return info;
}

std::string formatDateLabel(const DateInfo& info) {
    std::string label(dateLabelLength(info), ' ');
    writeDateLabel(info, label);
    return label;
}

std::string_view writeDateLabel(const DateInfo& info, std::span<char> buffer) {
    const std::size_t length = dateLabelLength(info);
    if (length > buffer.size()) return {};
    // The parts are a few characters each: copied by hand, not by calls.
    char* out = buffer.data();
    // Each part through pointers of its own, which no character store can change.
    const auto copy = [&out](const std::string& part) {
        const char* from = part.data();
        const char* const end = from + part.size();
        char* to = out;
        while (from != end) *to++ = *from++;
        out = to;
    };
    copy(info.weekdayName);
    *out++ = ' ';
    *out++ = '-';
    *out++ = ' ';
    copy(info.monthName);
    *out++ = ' ';
    copy(info.dayText);
    *out++ = ',';
    *out++ = ' ';
    copy(info.yearText);
    return {buffer.data(), length};
}

}  // namespace quorvale
