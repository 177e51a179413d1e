#pragma once
// Days as people say them: today and tomorrow, the weekend, a month. Each
// is read on a clock at an instant the caller gives, so that nothing here
// reads the machine's time.
#include <optional>
#include <string_view>

#include "events/time_zone.h"

namespace quorvale::exporting {

enum class DayWord { today, tomorrow };

// "today" or "tomorrow"; none for any other text.
std::optional<DayWord> dayWordOf(std::string_view text);

struct YearMonth {
    int year = 0;
    int month = 0;  // 1 .. 12
};
// "2027-05": four digits, a dash, two digits of a month 01 .. 12; none
// otherwise.
std::optional<YearMonth> parseYearMonth(std::string_view text);
// The first and last days of the month.
events::LocalDate firstDayOf(const YearMonth& month);
events::LocalDate lastDayOf(const YearMonth& month);

// The date and the time of day, in seconds from its midnight, that the
// clock reads at the instant.
struct LocalNow {
    events::LocalDate date;
    int secondOfDay = 0;  // 0 .. 86399
};
LocalNow localNowOn(const events::TimeZone& clock, events::UtSeconds now);

// The date a day word names on the day of now.
events::LocalDate dateOfWord(DayWord word, const LocalNow& now);

// The Saturday of the weekend people mean at now: this week's Saturday
// (yesterday on a Sunday), or the next one from Sunday 18:00 on, when this
// weekend is as good as over. The Sunday is the day after it.
inline constexpr int weekendOverSecond = 18 * 3600;
events::LocalDate weekendSaturday(const LocalNow& now);

}  // namespace quorvale::exporting
