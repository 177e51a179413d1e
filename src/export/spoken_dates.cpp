/*
 * Works out calendar dates from day words, month texts and the weekend, at an instant the caller
 * passes in. localNowOn turns that instant into a clock's date and second of the day; dateOfWord
 * and weekendSaturday count days from its result, so their answers follow that clock's zone.
 */
#include "export/spoken_dates.h"

#include <cmath>

#include "events/civil_dates.h"
#include "export/local_time_text.h"

namespace quorvale::exporting {

namespace {

constexpr int saturdayIndex = 5;  // weekdayIndex: 0 Monday .. 6 Sunday
constexpr int sundayIndex = 6;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<DayWord> dayWordOf(std::string_view text) {
    if (text == "today") return DayWord::today;
    if (text == "tomorrow") return DayWord::tomorrow;
    return std::nullopt;
}

std::optional<YearMonth> parseYearMonth(std::string_view text) {
    if (text.size() != 7 || text[4] != '-') return std::nullopt;
    // The list leaves out index 4, the dash tested above.
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u})
        if (!isDigit(text[i])) return std::nullopt;
    const auto digits = [&](std::size_t from, std::size_t count) {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    const YearMonth month{digits(0, 4), digits(5, 2)};
    if (month.month < 1 || month.month > 12) return std::nullopt;
    return month;
}

events::LocalDate firstDayOf(const YearMonth& month) {
    return events::dateOf(month.year, month.month, 1);
}

// One day back from the next month's first, so month lengths and leap years need no table: 2028-02
// goes to 1 March and back to 29 February.
events::LocalDate lastDayOf(const YearMonth& month) {
    const YearMonth next =
        month.month == 12 ? YearMonth{month.year + 1, 1} : YearMonth{month.year, month.month + 1};
    return events::addDays(firstDayOf(next), -1);
}

LocalNow localNowOn(const events::TimeZone& clock, events::UtSeconds now) {
    const double local = std::floor(now) + clock.offsetAt(now).offsetSeconds;
    // Floor, not truncation, keeps instants before 1970 right: a local time of -1 gives day -1 and
    // second 86399.
    const double day = std::floor(local / 86400);
    return {events::civilFromDays(static_cast<long>(day)), static_cast<int>(local - day * 86400)};
}

events::LocalDate dateOfWord(DayWord word, const LocalNow& now) {
    return word == DayWord::tomorrow ? events::addDays(now.date, 1) : now.date;
}

events::LocalDate weekendSaturday(const LocalNow& now) {
    const int weekday = events::weekdayIndex(now.date);
    // Sunday is index 6, past Saturday's 5, so it is handled apart: one day back until 17:59:59,
    // six days on from 18:00. For the other days the difference is 5 on Monday down to 0 on
    // Saturday.
    if (weekday == sundayIndex)
        return events::addDays(now.date, now.secondOfDay >= weekendOverSecond ? 6 : -1);
    return events::addDays(now.date, saturdayIndex - weekday);
}

}  // namespace quorvale::exporting
