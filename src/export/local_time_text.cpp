#include "export/local_time_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "export/periods.h"

namespace quorvale::exporting {

namespace {

using std::chrono::days;
using std::chrono::sys_days;
using std::chrono::year_month_day;

sys_days toSysDays(const events::LocalDate& date) {
    return sys_days(std::chrono::year(date.year) / std::chrono::month(unsigned(date.month)) /
                    std::chrono::day(unsigned(date.day)));
}

events::LocalDate fromSysDays(sys_days day) {
    const year_month_day ymd(day);
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day()))};
}

struct Split {
    events::LocalDate date;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

Split splitSeconds(long long seconds) {
    long long dayNumber = seconds / 86400;
    long long inDay = seconds % 86400;
    if (inDay < 0) {
        inDay += 86400;
        --dayNumber;
    }
    return {fromSysDays(sys_days(days(dayNumber))), int(inDay / 3600), int(inDay / 60 % 60),
            int(inDay % 60)};
}

}  // namespace

LocalClock localClockAt(const events::TimeZone& zone, events::UtSeconds at) {
    const events::UtSeconds minute = roundToMinute(at);
    LocalClock clock;
    clock.offset = zone.offsetAt(minute);
    const Split split = splitSeconds(static_cast<long long>(minute) + clock.offset.offsetSeconds);
    clock.date = split.date;
    clock.hour = split.hour;
    clock.minute = split.minute;
    return clock;
}

std::string dateText(const events::LocalDate& date) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::string_view weekdayText(const events::LocalDate& date) {
    static constexpr std::string_view names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return names[std::chrono::weekday(toSysDays(date)).c_encoding()];
}

events::LocalDate addDays(const events::LocalDate& date, int count) {
    return fromSysDays(toSysDays(date) + days(count));
}

int daysBetween(const events::LocalDate& from, const events::LocalDate& to) {
    return int((toSysDays(to) - toSysDays(from)).count());
}

std::string clockText(const LocalClock& clock) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", clock.hour, clock.minute);
    return text;
}

std::string offsetText(int offsetSeconds) {
    const int minutes = std::abs(offsetSeconds) / 60;
    char text[16];
    std::snprintf(text, sizeof text, "%c%02d:%02d", offsetSeconds < 0 ? '-' : '+', minutes / 60,
                  minutes % 60);
    return text;
}

std::string isoLocalText(const LocalClock& clock) {
    return dateText(clock.date) + "T" + clockText(clock) + offsetText(clock.offset.offsetSeconds);
}

std::string utcStampExactText(events::UtSeconds at) {
    const Split split = splitSeconds(static_cast<long long>(std::floor(at)));
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", split.date.year,
                  split.date.month, split.date.day, split.hour, split.minute, split.second);
    return text;
}

std::string utcStampText(events::UtSeconds at) { return utcStampExactText(roundToMinute(at)); }

}  // namespace quorvale::exporting
