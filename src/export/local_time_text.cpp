/*
 * Turns instants into the dates, clock times and UTC stamps that writers print. localClockAt
 * rounds an instant to a step, reads the zone's offset there and splits the local seconds into
 * date and time fields; the LocalClock it returns then feeds the text functions. The append
 * functions write onto a caller's string, and dateText, offsetText and their like call them on an
 * empty one. isoUtcText reads the clock's shown instant, not its local fields.
 */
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
    // Division truncates toward zero, so a negative count leaves a negative remainder. Moving it
    // up a day keeps inDay in 0 to 86399: -1 becomes day -1 at 23:59:59.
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
    // The offset is the one in force at the shown instant, which near a zone change can differ
    // from the one before rounding.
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
    // A step of zero or less falls back to a minute, which also keeps the divisions below from
    // dividing by zero.
    const double step = stepSeconds > 0 ? stepSeconds : 60;
    // Adding a half and flooring sends ties upward: with a step of 60, 89 gives 60 and 90 gives
    // 120.
    const LocalClock rounded = clockOf(zone, std::floor(at / step + 0.5) * step);
    const events::UtSeconds whole = std::floor(at);
    // An instant on the step already (a period's minute) is shown as it is.
    if (whole == rounded.shown) return rounded;
    // The dates compared as day numbers, both counted as splitSeconds counts them.
    const auto dayNumber = [](long long localSeconds) {
        return localSeconds / 86400 - (localSeconds % 86400 < 0 ? 1 : 0);
    };
    const long long exactLocal = static_cast<long long>(whole) + zone.offsetAt(whole).offsetSeconds;
    const long long roundedLocal =
        static_cast<long long>(std::floor(rounded.shown)) + rounded.offset.offsetSeconds;
    // With a step of one second, 23:59:59.6 rounds to 00:00:00 of the next date, fails this test
    // and falls back to 23:59:59.
    if (dayNumber(roundedLocal) == dayNumber(exactLocal)) return rounded;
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
    // The table needs an index from 0 for Monday to 6 for Sunday. The view points at static text,
    // so it stays valid after the call.
    return names[events::weekdayIndex(date)];
}

std::string clockText(const LocalClock& clock, HourClock hours) {
    return hourMinuteText(clock.hour, clock.minute, hours);
}

void appendHourMinuteText(std::string& text, int hour, int minute, HourClock hours) {
    if (hours == HourClock::h12) {
        // Hours 0 and 12 both leave remainder 0 and read 12; 17 reads 5.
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
    // The %c catches trailing characters: "17:31x" fills three fields and comes back unchanged, as
    // does "17" with one. %d skips the blank before a one-digit hour.
    if (std::sscanf(text.c_str(), "%d:%d%c", &hour, &minute, &end) != 2 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59)
        return text;
    return hourMinuteText(hour, minute, hours);
}

void appendOffsetText(std::string& text, int offsetSeconds) {
    // Seconds of the offset are dropped: -17762 gives 296 minutes and reads -04:56. The sign has
    // to come from offsetSeconds, since minutes no longer has it.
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

namespace {

// "2027-05-01T05:07" and, with seconds, ":23", then the offset, written into
// a buffer at once where every field has its usual digits; else field by
// field (a year before 0 or after 9999).
void appendIsoLocal(std::string& text, const LocalClock& clock, bool seconds) {
    const int year = events::yearOf(clock.date);
    const int month = events::monthOf(clock.date);
    const int day = events::dayOf(clock.date);
    const int offsetMinutes = std::abs(clock.offset.offsetSeconds) / 60;
    // The helper two writes exactly two digits, so a field outside 0 to 99 would come out as other
    // characters; such a clock takes the slower path.
    if (year < 0 || year > 9999 || month < 0 || month > 99 || day < 0 || day > 99 ||
        clock.hour < 0 || clock.hour > 99 || clock.minute < 0 || clock.minute > 99 ||
        clock.second < 0 || clock.second > 99 || offsetMinutes / 60 > 99) {
        appendDateText(text, clock.date);
        text += 'T';
        appendHourMinuteText(text, clock.hour, clock.minute, HourClock::h24);
        if (seconds) {
            text += ':';
            appendTwoDigits(text, clock.second);
        }
        appendOffsetText(text, clock.offset.offsetSeconds);
        return;
    }
    const auto two = [](char* at, int value) {
        at[0] = char('0' + value / 10);
        at[1] = char('0' + value % 10);
    };
    // At most 19 + 6 = 25 characters are used. No terminator is written, because append is given
    // the length.
    char line[32];
    two(line, year / 100);
    two(line + 2, year % 100);
    line[4] = '-';
    two(line + 5, month);
    line[7] = '-';
    two(line + 8, day);
    line[10] = 'T';
    two(line + 11, clock.hour);
    line[13] = ':';
    two(line + 14, clock.minute);
    // The offset starts at length: 16 after the minutes, 19 after the seconds. It then adds six
    // characters, as in -05:00.
    std::size_t length = 16;
    if (seconds) {
        line[16] = ':';
        two(line + 17, clock.second);
        length = 19;
    }
    line[length] = clock.offset.offsetSeconds < 0 ? '-' : '+';
    two(line + length + 1, offsetMinutes / 60);
    line[length + 3] = ':';
    two(line + length + 4, offsetMinutes % 60);
    text.append(line, length + 6);
}

}  // namespace

void appendIsoLocalText(std::string& text, const LocalClock& clock) {
    appendIsoLocal(text, clock, false);
}

void appendIsoLocalSecondsText(std::string& text, const LocalClock& clock) {
    appendIsoLocal(text, clock, true);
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
    // The offset is left out here, so the UTC date can differ from the clock's: 20:07 on 1 May at
    // -05:00 gives 01:07 on 2 May.
    const Split split = splitSeconds(static_cast<long long>(std::floor(clock.shown)));
    std::string text;
    text.reserve(20);
    appendDateText(text, split.date);
    text += 'T';
    appendTwoDigits(text, split.hour);
    text += ':';
    appendTwoDigits(text, split.minute);
    text += ':';
    appendTwoDigits(text, split.second);
    text += 'Z';
    return text;
}

std::string utcStampExactText(events::UtSeconds at) {
    const Split split = splitSeconds(static_cast<long long>(std::floor(at)));
    std::string text;
    text.reserve(16);
    appendZeroPadded(text, events::yearOf(split.date), 4);
    appendTwoDigits(text, events::monthOf(split.date));
    appendTwoDigits(text, events::dayOf(split.date));
    text += 'T';
    appendTwoDigits(text, split.hour);
    appendTwoDigits(text, split.minute);
    appendTwoDigits(text, split.second);
    text += 'Z';
    return text;
}

// Rounding first leaves the seconds at 00: 10:07:31 becomes 100800.
std::string utcStampText(events::UtSeconds at) { return utcStampExactText(roundToMinute(at)); }

}  // namespace quorvale::exporting
