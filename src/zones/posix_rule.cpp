/*
 * Parses a POSIX TZ string into a rule, then answers from it which offset holds at a UT second and
 * which UT second a local time stands for. Under daylight saving an answer rebuilds the changes of
 * three years and sorts them by time; nothing is kept between calls. The way from local time to UT
 * tries both offsets and checks each with posixOffsetAt.
 */
#include "zones/posix_rule.h"

#include <date/date.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace quorvale::zones {
namespace {

// Reads the text from left to right. A failed read may leave the place moved and the output half
// filled, so the caller has to give up the whole parse. The text is only viewed and must outlive
// the reader.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}
    bool atEnd() const { return at_ == text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[at_]; }
    bool take(char c) {
        if (peek() != c) return false;
        ++at_;
        return true;
    }

    // An abbreviation: three or more letters, or anything but '>' in <...>.
    bool name(std::string& out) {
        out.clear();
        if (take('<')) {
            while (!atEnd() && peek() != '>') out.push_back(text_[at_++]);
            if (!take('>')) return false;
        } else {
            while (std::isalpha(static_cast<unsigned char>(peek()))) out.push_back(text_[at_++]);
        }
        return out.size() >= 3;
    }

    // Stops at maxDigits and leaves further digits in the text: "J3655" reads as day 365, and the
    // left-over 5 then fails the parse, where a comma or the end must come.
    bool number(int maxDigits, int& out) {
        int digits = 0;
        out = 0;
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(peek()))) {
            out = out * 10 + (text_[at_++] - '0');
            ++digits;
        }
        return digits > 0;
    }

    // [+-]hh[:mm[:ss]], hours up to 167 as the tz extension allows.
    bool time(int& seconds) {
        const bool negative = take('-');
        if (!negative) take('+');
        int hours = 0;
        int minutes = 0;
        int secs = 0;
        if (!number(3, hours) || hours > 167) return false;
        if (take(':')) {
            if (!number(2, minutes) || minutes > 59) return false;
            if (take(':') && (!number(2, secs) || secs > 59)) return false;
        }
        seconds = hours * 3600 + minutes * 60 + secs;
        // The sign covers the whole sum: "-3:30" gives -(10800 + 1800) = -12600.
        if (negative) seconds = -seconds;
        return true;
    }

    bool date(PosixDate& out) {
        if (take('M')) {
            out.kind = PosixDate::Kind::monthWeekDay;
            if (!number(2, out.month) || out.month < 1 || out.month > 12 || !take('.'))
                return false;
            if (!number(1, out.week) || out.week < 1 || out.week > 5 || !take('.')) return false;
            if (!number(1, out.weekday) || out.weekday > 6) return false;
        } else if (take('J')) {
            out.kind = PosixDate::Kind::julianNoLeap;
            if (!number(3, out.day) || out.day < 1 || out.day > 365) return false;
        } else {
            out.kind = PosixDate::Kind::dayOfYear;
            if (!number(3, out.day) || out.day > 365) return false;
        }
        out.timeSeconds = 7200;
        return !take('/') || time(out.timeSeconds);
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The UT second a rule's date and local time fall on in a year, for a clock
// at the given offset.
std::int64_t changeInstant(const PosixDate& when, int year, int offsetSeconds) {
    using namespace date;
    const auto y = date::year{year};
    sys_days day;
    switch (when.kind) {
        case PosixDate::Kind::monthWeekDay: {
            const auto m = month{static_cast<unsigned>(when.month)};
            const auto wd = weekday{static_cast<unsigned>(when.weekday)};
            // Week 5 has its own type because a month may lack a fifth such weekday; indexing it
            // would then run into the next month.
            day = when.week == 5
                      ? sys_days{year_month_weekday_last{y, m, weekday_last{wd}}}
                      : sys_days{year_month_weekday{
                            y, m, weekday_indexed{wd, static_cast<unsigned>(when.week)}}};
            break;
        }
        case PosixDate::Kind::julianNoLeap:
            // Day 60 means 1 March in leap years too: there 1 January plus 59 days is 29 February,
            // hence the extra day.
            day = sys_days{y / January / 1} + days{when.day - 1} +
                  days{y.is_leap() && when.day >= 60 ? 1 : 0};
            break;
        case PosixDate::Kind::dayOfYear:
            // Counts from 0 with 29 February included, so 365 in a common year is 1 January of the
            // next.
            day = sys_days{y / January / 1} + days{when.day};
            break;
    }
    // With offset -21600, 02:00 local becomes 7200 + 21600 = 28800, which is 08:00 UT.
    return static_cast<std::int64_t>(day.time_since_epoch().count()) * 86400 + when.timeSeconds -
           offsetSeconds;
}

struct Change {
    std::int64_t at;
    bool toDaylight;
};

// The changes of the years around one, in time order; where a year's end of
// daylight saving meets the next one's start (the all-year form "0/0,J365/25"),
// the start comes last, so daylight saving stays.
std::array<Change, 6> changesAround(const PosixRule& rule, int year) {
    // The years on both sides are needed: early January still follows the last change of the year
    // before, and times of up to 167 hours can carry a change over New Year.
    std::array<Change, 6> changes{};
    int n = 0;
    for (int y = year - 1; y <= year + 1; ++y) {
        changes[n++] = {changeInstant(rule.daylightEnd, y, rule.daylightOffsetSeconds), false};
        changes[n++] = {changeInstant(rule.daylightStart, y, rule.standardOffsetSeconds), true};
    }
    // Six entries: a plain insertion sort, ties kept in the order above.
    for (int i = 1; i < 6; ++i) {
        for (int j = i; j > 0 && changes[j - 1].at > changes[j].at; --j) {
            std::swap(changes[j - 1], changes[j]);
        }
    }
    return changes;
}

int yearOfSecond(std::int64_t seconds) {
    const date::sys_seconds at{std::chrono::seconds{seconds}};
    return static_cast<int>(date::year_month_day{date::floor<date::days>(at)}.year());
}

}  // namespace

std::optional<PosixRule> parsePosixRule(std::string_view text) {
    PosixRule rule;
    Reader in(text);
    int offset = 0;
    // POSIX offsets are west positive: "CST6" is six hours behind UT.
    if (!in.name(rule.standardAbbreviation) || !in.time(offset)) return std::nullopt;
    rule.standardOffsetSeconds = -offset;
    if (in.atEnd()) return rule;
    if (!in.name(rule.daylightAbbreviation)) return std::nullopt;
    rule.hasDaylightSaving = true;
    // One hour ahead unless an offset follows the name: "CST6CDT" gives -21600 + 3600 = -18000.
    rule.daylightOffsetSeconds = rule.standardOffsetSeconds + 3600;
    if (!in.atEnd() && in.peek() != ',') {
        if (!in.time(offset)) return std::nullopt;
        rule.daylightOffsetSeconds = -offset;
    }
    // Without dates POSIX leaves the changes to the system; the tz files
    // always give them.
    if (!in.take(',') || !in.date(rule.daylightStart) || !in.take(',') ||
        !in.date(rule.daylightEnd) || !in.atEnd()) {
        return std::nullopt;
    }
    return rule;
}

// The changes come in time order, so the last one not after the given second decides. The result
// points to the abbreviation inside the rule, which must outlive it.
PosixOffset posixOffsetAt(const PosixRule& rule, std::int64_t utSeconds) {
    if (!rule.hasDaylightSaving) {
        return {rule.standardOffsetSeconds, &rule.standardAbbreviation};
    }
    bool daylight = false;
    for (const Change& change : changesAround(rule, yearOfSecond(utSeconds))) {
        if (change.at <= utSeconds) daylight = change.toDaylight;
    }
    if (daylight) return {rule.daylightOffsetSeconds, &rule.daylightAbbreviation};
    return {rule.standardOffsetSeconds, &rule.standardAbbreviation};
}

// Reads the local time with both offsets and keeps a reading whose offset is in force at its own
// second. With CST6CDT, 01:30 on the night daylight saving ends at 02:00 reads as 06:30 and 07:30
// UT; both hold, and 06:30 is returned.
std::int64_t posixFirstInstantAt(const PosixRule& rule, std::int64_t localSeconds) {
    const std::int64_t asStandard = localSeconds - rule.standardOffsetSeconds;
    if (!rule.hasDaylightSaving) return asStandard;
    const std::int64_t asDaylight = localSeconds - rule.daylightOffsetSeconds;
    const bool standardHolds =
        posixOffsetAt(rule, asStandard).offsetSeconds == rule.standardOffsetSeconds;
    const bool daylightHolds =
        posixOffsetAt(rule, asDaylight).offsetSeconds == rule.daylightOffsetSeconds;
    if (standardHolds && daylightHolds) return std::min(asStandard, asDaylight);
    if (standardHolds) return asStandard;
    if (daylightHolds) return asDaylight;
    // Skipped: the clock jumped over this time at a change between the two readings.
    const std::int64_t low = std::min(asStandard, asDaylight);
    const std::int64_t high = std::max(asStandard, asDaylight);
    for (const Change& change : changesAround(rule, yearOfSecond(low))) {
        // Where CST6CDT skips 02:30 in spring, the readings are 07:30 and 08:30 UT, neither holds,
        // and the change at 08:00 is returned.
        if (change.at > low && change.at <= high) return change.at;
    }
    return high;
}

}  // namespace quorvale::zones
