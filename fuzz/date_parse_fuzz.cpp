// parseDate on any text.
//
// Properties:
// - a text that fits the 8-character date field never fails: it names a date
//   or none (the caller then shows "DATE ERROR"); a longer one, which only a
//   caller other than the date field could pass, fails at most with a
//   numeric overflow (code 6) for a number of 39 digits or more;
// - a date it names is a real one: month 1 to 12, day 1 to the month's
//   last, a year from 1980 on, written only with digits and "/";
// - its day number leads back to the same date, and its label can be made.
#include <string>

#include "classic/calendar.h"
#include "dates/date_parse.h"
#include "fuzz_support.h"
#include "platform/failure.h"

using namespace quorvale;
using namespace quorvale::fuzzing;

namespace {

constexpr std::size_t dateFieldWidth = 8;

const CalendarTables& tables() {
    static const CalendarTables filled = [] {
        CalendarTables t;
        fillCalendarTables(t);
        return t;
    }();
    return filled;
}

int lastDay(int month, int year) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && year % 4 == 0) return 29;  // 2000 is a leap year, 1900 is out of reach
    return days[month - 1];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text = asText(data, size);
    std::optional<DateInfo> parsed;
    try {
        parsed = parseDate(tables(), text);
    } catch (const PlatformFailure& f) {
        FUZZ_CHECK(text.size() > dateFieldWidth);
        FUZZ_CHECK(f.errorCode == ErrorCode::overflow);
        return 0;
    }
    if (!parsed) return 0;
    FUZZ_CHECK(text.find_first_not_of("0123456789/") == std::string_view::npos);
    const CalendarDate& d = parsed->date;
    FUZZ_CHECK(d.month >= 1 && d.month <= 12);
    FUZZ_CHECK(d.year >= 1980);
    FUZZ_CHECK(d.day >= 1 && d.day <= lastDay(d.month, d.year));
    const DateInfo again = dateFromDayNumber(tables(), parsed->dayNumber);
    FUZZ_CHECK(again.date.month == d.month && again.date.day == d.day && again.date.year == d.year);
    FUZZ_CHECK(!formatDateLabel(*parsed).empty());
    return 0;
}
