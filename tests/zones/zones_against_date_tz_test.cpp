// Every zone of the installed database as our TZif reader has it, against
// date/tz's reading of the same files (with the files' own rules past their
// last listed change, as both always had): offsets and abbreviations at
// every change from 1800 to 2200 and a second either side, on a grid of
// instants between, and the start of the days around each change.
#include <date/tz.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "zones/posix_rule.h"
#include "zones/system_zones.h"

namespace quorvale::zones {
namespace {

using Seconds = std::chrono::seconds;

constexpr std::int64_t day = 86400;
// Both bounds are midnights UTC on 1 January and whole multiples of day, so dividing them by day
// is exact: -62091 and 84006.
constexpr std::int64_t from1800 = -5364662400;
constexpr std::int64_t to2200 = 7258118400;

// The rule at a file's end: the text between its last two newlines.
std::optional<PosixRule> fileRule(const std::string& name) {
    std::ifstream in("/usr/share/zoneinfo/" + name, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // A file that cannot be opened leaves bytes empty and ends here too. The search starts one
    // before the final newline, or it would find that one again: of "\nUTC0\n", six bytes, start
    // is 0 and the text is the 4 bytes from 1.
    if (bytes.size() < 2 || bytes.back() != '\n') return std::nullopt;
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    if (start == std::string::npos) return std::nullopt;
    return parsePosixRule(bytes.substr(start + 1, bytes.size() - start - 2));
}

// The zone through date/tz, the rule taking over from its last listed change.
struct Reference {
    const date::time_zone* zone;
    std::optional<PosixRule> rule;
    std::int64_t ruleFrom = 0;

    Reference(const date::time_zone* z, std::optional<PosixRule> r) : zone(z), rule(std::move(r)) {
        // A rule without daylight saving is dropped, leaving date/tz's last period to stand for
        // good. Otherwise an instant thousands of years ahead falls in that last period, whose
        // begin is the last listed change.
        if (rule && rule->hasDaylightSaving) {
            ruleFrom = zone->get_info(date::sys_seconds{Seconds{250'000'000'000}})
                           .begin.time_since_epoch()
                           .count();
        } else {
            rule.reset();
        }
    }

    events::ZoneOffset offsetAt(std::int64_t t) const {
        if (rule && t >= ruleFrom) {
            const PosixOffset offset = posixOffsetAt(*rule, t);
            return {offset.offsetSeconds, *offset.abbreviation};
        }
        const date::sys_info info = zone->get_info(date::sys_seconds{Seconds{t}});
        return {static_cast<int>(info.offset.count()), info.abbrev};
    }

    std::int64_t startOfDay(std::int64_t dayNumber) const {
        const std::int64_t midnight = dayNumber * day;
        // Here midnight is local time counted as if it were UTC, up to a day off the true instant.
        // The two days' margin leaves days close to the last listed change to date/tz, which knows
        // the clock before it.
        if (rule && midnight - 2 * day >= ruleFrom) return posixFirstInstantAt(*rule, midnight);
        const date::local_info info = zone->get_info(date::local_seconds{Seconds{midnight}});
        // Clocks that skip midnight start the day at the change itself. Where midnight comes
        // twice, first is the earlier one. At an offset of -18000, day 0 starts at 18000.
        if (info.result == date::local_info::nonexistent) {
            return info.second.begin.time_since_epoch().count();
        }
        return midnight - info.first.offset.count();
    }
};

events::LocalDate dateOf(std::int64_t dayNumber) {
    const date::year_month_day ymd{date::sys_days{date::days{dayNumber}}};
    return events::dateOf(static_cast<int>(ymd.year()),
                          static_cast<int>(static_cast<unsigned>(ymd.month())),
                          static_cast<int>(static_cast<unsigned>(ymd.day())));
}

TEST(ZonesAgainstDateTz, EveryInstalledZoneReadsTheSame) {
    std::size_t zones = 0;
    std::size_t instants = 0;
    std::size_t days = 0;
    std::size_t differences = 0;
    for (const date::time_zone& dateZone : date::get_tzdb().zones) {
        const std::string name(dateZone.name());
        if (name == "localtime") continue;  // the machine's zone, no zone of ours
        const auto ours = systemTimeZone(name);
        ASSERT_NE(ours, nullptr) << name;
        const Reference reference(&dateZone, fileRule(name));
        ++zones;
        std::vector<std::int64_t> at;
        // The extra 3607 seconds move the time of day at each step, going round the clock in about
        // 24 steps; 2001 instants a zone.
        for (std::int64_t t = from1800; t < to2200; t += 73 * day + 3607) at.push_back(t);
        std::vector<std::int64_t> dayNumbers;
        // 37 is no multiple of 7, so the days fall on every weekday in turn.
        for (std::int64_t d = from1800 / day; d < to2200 / day; d += 37) dayNumbers.push_back(d);
        // A period's end is the first second of the next, so asking for info.end steps to the
        // following period.
        for (date::sys_info info = dateZone.get_info(date::sys_seconds{Seconds{from1800}});
             info.end.time_since_epoch().count() < to2200; info = dateZone.get_info(info.end)) {
            const std::int64_t change = info.end.time_since_epoch().count();
            at.insert(at.end(), {change - 1, change, change + 1});
            // Division rounds towards zero, so times before 1970 are first lowered to round down:
            // -1 gives day -1, not 0. This is the UTC day; the local date can be a neighbour,
            // hence the three.
            const std::int64_t changeDay = (change - (change < 0 ? day - 1 : 0)) / day;
            dayNumbers.insert(dayNumbers.end(), {changeDay - 1, changeDay, changeDay + 1});
        }
        for (const std::int64_t t : at) {
            const events::ZoneOffset want = reference.offsetAt(t);
            const events::ZoneOffset got = ours->offsetAt(static_cast<double>(t));
            ++instants;
            if (got.offsetSeconds != want.offsetSeconds || got.abbreviation != want.abbreviation) {
                // Every difference is counted but only the first 20, shared with the days below,
                // are printed.
                if (differences++ < 20) {
                    ADD_FAILURE() << name << " at " << t << ": " << got.offsetSeconds << " "
                                  << got.abbreviation << ", date/tz " << want.offsetSeconds << " "
                                  << want.abbreviation;
                }
            }
        }
        for (const std::int64_t d : dayNumbers) {
            const auto want = static_cast<double>(reference.startOfDay(d));
            const double got = ours->startOfDay(dateOf(d));
            ++days;
            if (got != want && differences++ < 20) {
                ADD_FAILURE() << name << " day " << d << " starts at " << got << ", date/tz "
                              << want;
            }
        }
    }
    EXPECT_EQ(differences, 0u);
    // Without this, an empty or barely filled database would pass with nothing compared.
    EXPECT_GT(zones, 500u);
    std::printf("%zu zones, %zu instants, %zu days compared\n", zones, instants, days);
}

}  // namespace
}  // namespace quorvale::zones
