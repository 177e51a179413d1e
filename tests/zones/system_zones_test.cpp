/*
 * Checks time zones against known clock changes: which offset and abbreviation hold at an instant,
 * when a local day starts and how long it lasts. Two tables hold the expected answers, with
 * instants as UT seconds from one small calendar helper, so they do not depend on the zone code
 * under test. Each table has a test that looks up the zone of every row and compares its answers.
 * The remaining tests cover dates and instants out of range, zone names, and the version of the
 * zone database, which is compared with the file installed on the machine.
 */
#include "zones/system_zones.h"

#include <date/date.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <string>

namespace quorvale::zones {
namespace {

using events::LocalDate;

// UT seconds of a UT date and time.
double ut(int year, unsigned month, unsigned day, int hour, int minute = 0, int second = 0) {
    // The count is whole days since 1970-01-01, without leap seconds: ut(2025, 3, 9, 8) is 20156 *
    // 86400 + 8 * 3600 = 1741507200. A double holds such whole seconds exactly, so the tests can
    // compare with equality.
    const date::sys_days d{date::year{year} / date::month{month} / date::day{day}};
    return static_cast<double>(d.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 +
           second;
}

struct OffsetCase {
    const char* zone;
    double at;
    // Seconds to add to UT to get local time, so negative west of Greenwich: -21036 is 5 h 50 min
    // 36 s behind, 37800 is 10 h 30 min ahead.
    int offsetSeconds;
    const char* abbreviation;
};

// Each change from its last second before to its first after. After 2037 the
// zone files list no changes; the zone's own rule must carry them on.
const OffsetCase offsetCases[] = {
    {"America/Chicago", ut(2025, 3, 9, 7, 59, 59), -6 * 3600, "CST"},
    {"America/Chicago", ut(2025, 3, 9, 8), -5 * 3600, "CDT"},
    {"America/Chicago", ut(2025, 11, 2, 6, 59, 59), -5 * 3600, "CDT"},
    {"America/Chicago", ut(2025, 11, 2, 7), -6 * 3600, "CST"},
    {"Europe/London", ut(2025, 3, 30, 0, 59, 59), 0, "GMT"},
    {"Europe/London", ut(2025, 3, 30, 1), 3600, "BST"},
    {"Europe/London", ut(2025, 10, 26, 0, 59, 59), 3600, "BST"},
    {"Europe/London", ut(2025, 10, 26, 1), 0, "GMT"},
    {"Australia/Lord_Howe", ut(2025, 4, 5, 14, 59, 59), 11 * 3600, "+11"},
    {"Australia/Lord_Howe", ut(2025, 4, 5, 15), 37800, "+1030"},
    {"Australia/Lord_Howe", ut(2025, 10, 4, 15, 29, 59), 37800, "+1030"},
    {"Australia/Lord_Howe", ut(2025, 10, 4, 15, 30), 11 * 3600, "+11"},
    {"Pacific/Kiritimati", ut(2025, 6, 1, 0), 14 * 3600, "+14"},
    {"Pacific/Kiritimati", ut(1994, 12, 31, 9, 59, 59), -10 * 3600, "-10"},
    {"Pacific/Kiritimati", ut(1994, 12, 31, 10), 14 * 3600, "+14"},
    {"America/Chicago", ut(1850, 1, 1, 0), -21036, "LMT"},
    {"America/Chicago", ut(2050, 7, 1, 12), -5 * 3600, "CDT"},
    {"America/Chicago", ut(2199, 12, 31, 12), -6 * 3600, "CST"},
    {"Europe/London", ut(2100, 7, 1, 12), 3600, "BST"},
    {"Australia/Lord_Howe", ut(2150, 1, 1, 12), 11 * 3600, "+11"},
    {"Australia/Lord_Howe", ut(2150, 7, 1, 12), 37800, "+1030"},
    // The rule's change times may be negative: 01:00 UT on the last Sunday of March.
    {"America/Nuuk", ut(2050, 3, 27, 0, 59, 59), -2 * 3600, "-02"},
    {"America/Nuuk", ut(2050, 3, 27, 1), -1 * 3600, "-01"},
};

// The new offset holds from the very second of the change. A change applied a second early or late
// therefore fails one row of a pair: Chicago is at -21600 at 07:59:59 UT on 2025-03-09 and at
// -18000 at 08:00:00.
TEST(SystemZones, OffsetsAndAbbreviationsAroundTheChanges) {
    for (const OffsetCase& c : offsetCases) {
        const auto zone = systemTimeZone(c.zone);
        // Ends the test here, because the next line dereferences the zone. The expectations below
        // only record a failure, so the later rows still run.
        ASSERT_NE(zone, nullptr) << c.zone;
        const events::ZoneOffset offset = zone->offsetAt(c.at);
        EXPECT_EQ(offset.offsetSeconds, c.offsetSeconds) << c.zone << " at " << c.at;
        EXPECT_EQ(offset.abbreviation, c.abbreviation) << c.zone << " at " << c.at;
    }
}

// A local date with the UT second at which it starts and its length. The hours are a double
// because Lord Howe moves its clock by half an hour.
struct DayCase {
    const char* zone;
    LocalDate date;
    double start;
    double hours;
};

// Each start is local midnight less the offset then in force. Lord Howe's 6 April 2025 starts at
// +11, so at 13:00 UT on the 5th, and ends at +10:30, so at 13:30 UT on the 6th: 24.5 hours.
const DayCase dayCases[] = {
    {"America/Chicago", events::dateOf(2025, 7, 4), ut(2025, 7, 4, 5), 24},
    {"America/Chicago", events::dateOf(2025, 3, 9), ut(2025, 3, 9, 6), 23},
    {"America/Chicago", events::dateOf(2025, 11, 2), ut(2025, 11, 2, 5), 25},
    {"Europe/London", events::dateOf(2025, 3, 30), ut(2025, 3, 30, 0), 23},
    {"Europe/London", events::dateOf(2025, 10, 26), ut(2025, 10, 25, 23), 25},
    {"Australia/Lord_Howe", events::dateOf(2025, 4, 6), ut(2025, 4, 5, 13), 24.5},
    {"Australia/Lord_Howe", events::dateOf(2025, 10, 5), ut(2025, 10, 4, 13, 30), 23.5},
    {"Pacific/Kiritimati", events::dateOf(2025, 6, 1), ut(2025, 5, 31, 10), 24},
    // The island moved across the date line: the last day of 1994 never came.
    {"Pacific/Kiritimati", events::dateOf(1994, 12, 31), ut(1994, 12, 31, 10), 0},
    {"Pacific/Kiritimati", events::dateOf(1995, 1, 1), ut(1994, 12, 31, 10), 24},
    // Cuba changes the clock at midnight: a day that starts at 01:00, and one
    // whose midnight comes twice (the first counts).
    {"America/Havana", events::dateOf(2025, 3, 9), ut(2025, 3, 9, 5), 23},
    {"America/Havana", events::dateOf(2025, 11, 2), ut(2025, 11, 2, 4), 25},
    // The same from the zones' rules, past the listed changes.
    {"America/Chicago", events::dateOf(2050, 3, 13), ut(2050, 3, 13, 6), 23},
    {"America/Havana", events::dateOf(2060, 3, 14), ut(2060, 3, 14, 5), 23},
    {"America/Havana", events::dateOf(2060, 11, 7), ut(2060, 11, 7, 4), 25},
    {"Australia/Lord_Howe", events::dateOf(2150, 4, 5), ut(2150, 4, 4, 13), 24.5},
};

TEST(SystemZones, StartAndLengthOfLocalDays) {
    for (const DayCase& c : dayCases) {
        const auto zone = systemTimeZone(c.zone);
        ASSERT_NE(zone, nullptr) << c.zone;
        const LocalDate next = events::nextDate(c.date);
        const double start = zone->startOfDay(c.date);
        EXPECT_EQ(start, c.start) << c.zone << " " << events::yearOf(c.date) << "-"
                                  << events::monthOf(c.date) << "-" << events::dayOf(c.date);
        // The length is the distance to the start of the next date, so the days must join without
        // gap or overlap. A date that was skipped has the same start as the next one and so a
        // length of 0.
        EXPECT_EQ(zone->startOfDay(next) - start, c.hours * 3600)
            << c.zone << " " << events::yearOf(c.date) << "-" << events::monthOf(c.date) << "-"
            << events::dayOf(c.date);
    }
}

// Day 0 is the day before the first and month 0 the December before. Only starts of days are
// compared, so it is left open whether dateOf or startOfDay does the carrying.
TEST(SystemZones, DatesPastTheMonthCountOn) {
    const auto zone = systemTimeZone("Europe/London");
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->startOfDay(events::dateOf(2025, 12, 32)),
              zone->startOfDay(events::dateOf(2026, 1, 1)));
    EXPECT_EQ(zone->startOfDay(events::dateOf(2025, 13, 1)),
              zone->startOfDay(events::dateOf(2026, 1, 1)));
    EXPECT_EQ(zone->startOfDay(events::dateOf(2025, 3, 0)),
              zone->startOfDay(events::dateOf(2025, 2, 28)));
    EXPECT_EQ(zone->startOfDay(events::dateOf(2025, 0, 1)),
              zone->startOfDay(events::dateOf(2024, 12, 1)));
}

TEST(SystemZones, InstantsNoClockShowsGiveAnOffsetWithoutFailing) {
    const auto zone = systemTimeZone("America/Chicago");
    ASSERT_NE(zone, nullptr);
    // C++ leaves the conversion of NaN, an infinity or 1e300 to an integer undefined, so these
    // must be dealt with before any such step. Which offset comes back is left open, as long as it
    // lies within 26 hours.
    for (const double at : {std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(), -1e300, 1e300}) {
        EXPECT_LE(std::abs(zone->offsetAt(at).offsetSeconds), 26 * 3600) << at;
    }
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // With months and days at the ends of int, even adding or subtracting one can overflow. No
    // particular start is expected, only a finite number.
    for (const LocalDate& date :
         {events::dateOf(most, 1, 1), events::dateOf(least, least, least),
          events::dateOf(2025, most, most), events::dateOf(least, 1, most)}) {
        EXPECT_TRUE(std::isfinite(zone->startOfDay(date))) << events::yearOf(date);
    }
}

TEST(SystemZones, KeepsTheNameAsGiven) {
    EXPECT_EQ(systemTimeZone("America/Chicago")->name(), "America/Chicago");
    // US/Central is another name for the Chicago zone; the zone must report the name that was
    // asked for, not the one it leads to.
    EXPECT_EQ(systemTimeZone("US/Central")->name(), "US/Central");
}

TEST(SystemZones, AZoneTheDatabaseLacksIsNull) {
    // The names fail in different ways: wrong case, a trailing space, paths that leave the
    // database, a directory (America) and a file that is no zone (zone.tab). The answer is null
    // for each.
    for (const char* name : {"Nowhere/Atall", "", "america/chicago", "America/Chicago ",
                             "../../etc/passwd", "/usr/share/zoneinfo/UTC", "localtime",
                             "right/UTC", "posix/UTC", "America", "zone.tab"}) {
        EXPECT_EQ(systemTimeZone(name), nullptr) << name;
    }
}

TEST(SystemZones, TzdataVersionIsTheInstalledOne) {
    std::ifstream file("/usr/share/zoneinfo/tzdata.zi");
    std::string firstLine;
    ASSERT_TRUE(std::getline(file, firstLine));
    ASSERT_EQ(firstLine.rfind("# version ", 0), 0u) << firstLine;
    // The prefix "# version " is 10 characters long; the whole rest of the line must be the
    // version.
    EXPECT_EQ(tzdataVersion(), firstLine.substr(10));
}

}  // namespace
}  // namespace quorvale::zones
