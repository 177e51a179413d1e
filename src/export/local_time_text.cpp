#include "export/local_time_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "events/civil_dates.h"
#include "export/digits_text.h"
#include "export/periods.h"

namespace quorvale::exporting {

namespace {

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
    return {events::civilFromDays(static_cast<long>(dayNumber)), int(inDay / 3600),
            int(inDay / 60 % 60), int(inDay % 60)};
}

// The clock at an instant it shows as it is (a whole minute or second).
LocalClock clockOf(const events::TimeZone& zone, events::UtSeconds shown) {
    LocalClock clock;
    clock.shown = shown;
    clock.offset = zone.offsetAt(shown);
    const Split split =
        splitSeconds(static_cast<long long>(std::floor(shown)) + clock.offset.offsetSeconds);
    clock.date = split.date;
    clock.hour = split.hour;
    clock.minute = split.minute;
    clock.second = split.second;
    return clock;
}

}  // namespace

LocalClock localClockAt(const events::TimeZone& zone, events::UtSeconds at, int stepSeconds) {
    const double step = stepSeconds > 0 ? stepSeconds : 60;
    const LocalClock rounded = clockOf(zone, std::floor(at / step + 0.5) * step);
    const events::UtSeconds whole = std::floor(at);
    // An instant on the step already (a period's minute) is shown as it is.
    if (whole == rounded.shown) return rounded;
    const long long exactLocal = static_cast<long long>(whole) + zone.offsetAt(whole).offsetSeconds;
    if (rounded.date == splitSeconds(exactLocal).date) return rounded;
    // Rounding up crossed midnight: the step the instant lies in.
    return clockOf(zone, std::floor(at / step) * step);
}

void appendDateText(std::string& text, const events::LocalDate& date) {
    appendZeroPadded(text, events::yearOf(date), 4);
    text += '-';
    appendTwoDigits(text, int(events::monthOf(date)));
    text += '-';
    appendTwoDigits(text, int(events::dayOf(date)));
}

std::string dateText(const events::LocalDate& date) {
    std::string text;
    appendDateText(text, date);
    return text;
}

std::string_view weekdayText(const events::LocalDate& date) {
    static constexpr std::string_view names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    return names[events::weekdayIndex(date)];
}

std::string clockText(const LocalClock& clock, HourClock hours) {
    return hourMinuteText(clock.hour, clock.minute, hours);
}

void appendHourMinuteText(std::string& text, int hour, int minute, HourClock hours) {
    if (hours == HourClock::h12) {
        const int shown = hour % 12 == 0 ? 12 : hour % 12;
        appendZeroPadded(text, shown, 1);
        text += ':';
        appendTwoDigits(text, minute);
        text += hour < 12 ? " AM" : " PM";
    } else {
        appendTwoDigits(text, hour);
        text += ':';
        appendTwoDigits(text, minute);
    }
}

std::string hourMinuteText(int hour, int minute, HourClock hours) {
    std::string text;
    appendHourMinuteText(text, hour, minute, hours);
    return text;
}

std::string classicTimeText(const std::string& text, HourClock hours) {
    if (hours == HourClock::h24) return text;
    int hour = 0;
    int minute = 0;
    char end = 0;
    if (std::sscanf(text.c_str(), "%d:%d%c", &hour, &minute, &end) != 2 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59)
        return text;
    return hourMinuteText(hour, minute, hours);
}

void appendOffsetText(std::string& text, int offsetSeconds) {
    const int minutes = std::abs(offsetSeconds) / 60;
    text += offsetSeconds < 0 ? '-' : '+';
    appendTwoDigits(text, minutes / 60);
    text += ':';
    appendTwoDigits(text, minutes % 60);
}

std::string offsetText(int offsetSeconds) {
    std::string text;
    appendOffsetText(text, offsetSeconds);
    return text;
}

void appendIsoLocalText(std::string& text, const LocalClock& clock) {
    appendDateText(text, clock.date);
    text += 'T';
    appendHourMinuteText(text, clock.hour, clock.minute, HourClock::h24);
    appendOffsetText(text, clock.offset.offsetSeconds);
}

void appendIsoLocalSecondsText(std::string& text, const LocalClock& clock) {
    appendDateText(text, clock.date);
    text += 'T';
    appendHourMinuteText(text, clock.hour, clock.minute, HourClock::h24);
    text += ':';
    appendTwoDigits(text, clock.second);
    appendOffsetText(text, clock.offset.offsetSeconds);
}

std::string isoLocalText(const LocalClock& clock) {
    std::string text;
    appendIsoLocalText(text, clock);
    return text;
}

std::string isoLocalSecondsText(const LocalClock& clock) {
    std::string text;
    appendIsoLocalSecondsText(text, clock);
    return text;
}

std::string isoUtcText(const LocalClock& clock) {
    const Split split = splitSeconds(static_cast<long long>(std::floor(clock.shown)));
    char text[32];
    std::snprintf(text, sizeof text, "%sT%02d:%02d:%02dZ", dateText(split.date).c_str(), split.hour,
                  split.minute, split.second);
    return text;
}

std::string utcStampExactText(events::UtSeconds at) {
    const Split split = splitSeconds(static_cast<long long>(std::floor(at)));
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", events::yearOf(split.date),
                  events::monthOf(split.date), events::dayOf(split.date), split.hour, split.minute,
                  split.second);
    return text;
}

std::string utcStampText(events::UtSeconds at) { return utcStampExactText(roundToMinute(at)); }

}  // namespace quorvale::exporting
