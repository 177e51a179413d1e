/*
 * Parses POSIX TZ strings, checks the fields of the rules and the refusal of malformed text, then
 * asks parsed rules for the offset at given UT seconds.
 */
#include "zones/posix_rule.h"

#include <gtest/gtest.h>

namespace quorvale::zones {
namespace {

TEST(PosixRule, ReadsTheFormsTheZoneFilesUse) {
    // POSIX counts offsets west of Greenwich and the rule counts them east, so CST6 becomes
    // -21600. Unwritten parts take defaults: daylight time one hour ahead, and changes at 02:00,
    // 7200 seconds.
    const auto chicago = parsePosixRule("CST6CDT,M3.2.0,M11.1.0");
    ASSERT_TRUE(chicago);
    EXPECT_EQ(chicago->standardAbbreviation, "CST");
    EXPECT_EQ(chicago->standardOffsetSeconds, -6 * 3600);
    EXPECT_EQ(chicago->daylightOffsetSeconds, -5 * 3600);
    EXPECT_EQ(chicago->daylightStart.month, 3);
    EXPECT_EQ(chicago->daylightStart.week, 2);
    EXPECT_EQ(chicago->daylightStart.timeSeconds, 7200);

    const auto lordHowe = parsePosixRule("<+1030>-10:30<+11>-11,M10.1.0,M4.1.0");
    ASSERT_TRUE(lordHowe);
    EXPECT_EQ(lordHowe->standardAbbreviation, "+1030");
    EXPECT_EQ(lordHowe->standardOffsetSeconds, 37800);
    EXPECT_EQ(lordHowe->daylightOffsetSeconds, 39600);

    const auto nuuk = parsePosixRule("<-02>2<-01>,M3.5.0/-1,M10.5.0/0");
    ASSERT_TRUE(nuuk);
    EXPECT_EQ(nuuk->daylightStart.timeSeconds, -3600);

    // Hours may pass 24: 26 is 02:00 on the day after.
    const auto jerusalem = parsePosixRule("IST-2IDT,M3.4.4/26,M10.5.0");
    ASSERT_TRUE(jerusalem);
    EXPECT_EQ(jerusalem->daylightStart.timeSeconds, 26 * 3600);

    const auto kiritimati = parsePosixRule("<+14>-14");
    ASSERT_TRUE(kiritimati);
    EXPECT_FALSE(kiritimati->hasDaylightSaving);
    EXPECT_EQ(kiritimati->standardOffsetSeconds, 14 * 3600);
}

TEST(PosixRule, RefusesWhatIsNotARule) {
    // Month 13, week 6, weekday 7 and J0 each lie just outside their range.
    for (const char* text :
         {"", "CST", "CS6", "CST6CDT", "CST6CDT,M3.2.0", "CST6CDT,M13.2.0,M11.1.0",
          "CST6CDT,M3.6.0,M11.1.0", "CST6CDT,M3.2.7,M11.1.0", "<+14-14", "CST6CDT,M3.2.0,M11.1.0x",
          "CST168", "CST6CDT,J0,J365"}) {
        EXPECT_FALSE(parsePosixRule(text)) << text;
    }
}

// Daylight saving all year, as the tz files write it: the end of one year's
// daylight time meets the next one's start, and daylight time stays.
TEST(PosixRule, DaylightTimeAllYear) {
    // Day 0 at 00:00 standard time is the start; day 365 at 25:00 daylight time is 24:00 standard
    // time, the same instant a year on.
    const auto rule = parsePosixRule("EST5EDT,0/0,J365/25");
    ASSERT_TRUE(rule);
    // 2025 begins at the first instant in UT and at the second, five hours later, in EST.
    for (const std::int64_t at : {1'735'689'600LL, 1'735'707'600LL, 1'750'000'000LL}) {
        EXPECT_EQ(posixOffsetAt(*rule, at).offsetSeconds, -4 * 3600) << at;
    }
}

// The southern hemisphere's daylight time spans the new year.
TEST(PosixRule, DaylightTimeAcrossTheNewYear) {
    const auto rule = parsePosixRule("AEST-10AEDT,M10.1.0,M4.1.0/3");
    ASSERT_TRUE(rule);
    EXPECT_EQ(*posixOffsetAt(*rule, 1'735'689'600LL).abbreviation, "AEDT");  // 2025-01-01
    EXPECT_EQ(*posixOffsetAt(*rule, 1'751'328'000LL).abbreviation, "AEST");  // 2025-07-01
    EXPECT_EQ(*posixOffsetAt(*rule, 1'767'225'600LL).abbreviation, "AEDT");  // 2026-01-01
}

}  // namespace
}  // namespace quorvale::zones
