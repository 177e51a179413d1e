/*
 * Checks the two daily times derived from an estimate of when the moon is overhead. The estimate
 * takes a Julian day number, month, longitude and daylight flag and gives an hour and minutes;
 * computePrimeTimes turns those into two times 12.4 hours apart, earlier first, with their clock
 * texts. The first test runs both steps, the second feeds made-up overheads to the pairing alone,
 * and the last two check only the clock text.
 */
#include "classic/prime_times.h"

#include <gtest/gtest.h>

#include "core/number_text.h"

namespace quorvale {
namespace {

TEST(PrimeTimes, DatesAndLocations) {
    struct Case {
        const char* what;
        double julianDayNumber;
        int month;
        float longitude;
        // Letter case matters: on 1 May 1990 at -120, "Y" gives hour 18 and "y" hour 17, though
        // both report daylight in effect.
        const char* flag;
        float hour;
        // Depends on the month as well as the flag: with "Y" it is 0 in the March and April rows
        // and 1 in the May, June and October ones.
        float daylightInEffect;
        const char* earlier;
        const char* later;
    };
    // Longitude adds four minutes for each degree west of a 15-degree meridian: -87.5 lies 12.5
    // degrees past -75, so 50 minutes turn 2:48 into 3:38.
    const Case cases[] = {
        {"reference full moon", 2447903, 1, -90, "N", 0, 0, " 0:00", " 12:23"},
        {"6 Oct 1990", 2448171, 10, -90, "Y", 2, 1, " 2:48", " 15:12"},
        {"50 minutes west", 2448171, 10, -87.5f, "Y", 3, 1, " 3:38", " 16:02"},
        {"30 Apr 1990, no hour", 2448012, 4, -120, "Y", 16, 0, " 4:11", " 16:35"},
        {"1 May 1990, hour", 2448013, 5, -120, "Y", 18, 1, " 5:59", " 18:23"},
        {"lower-case y", 2448013, 5, -120, "y", 17, 0, " 4:59", " 17:23"},
        // -70 is corrected against the -60 meridian: 39.99999 minutes, not 40.
        {"-70 adds 39.99999", 2447903, 1, -70, "N", 0, 0, " 0:39", " 13:03"},
        {"-75 adds nothing", 2447903, 1, -75, "N", 0, 0, " 0:00", " 12:23"},
        {"-65.5 adds 22", 2447903, 1, -65.5f, "N", 0, 0, " 0:22", " 12:45"},
        {"minutes carry 23 to 0", 2444566, 11, -82.5f, "N", 0, 0, " 0:27", " 12:51"},
        {"daylight hour 23 to 0", 2448020, 5, -90, "Y", 0, 1, " 0:05", " 12:29"},
        // Before the reference day, and far from it, where days and cycles
        // held in double would give one minute less (first) or more (second).
        {"6 Jun 1980", 2444397, 6, -80, "Y", 7, 1, " 7:57", " 20:21"},
        {"3 Mar 1981", 2444667, 3, -80, "Y", 10, 0, " 10:22", " 22:46"},
    };
    for (const Case& c : cases) {
        const MoonOverhead overhead =
            estimateMoonOverhead(c.julianDayNumber, c.month, c.longitude, daylightFlagOf(c.flag));
        EXPECT_EQ(overhead.hour, c.hour) << c.what;
        // Minutes must already be carried into the hour, whatever the longitude correction added.
        EXPECT_GE(overhead.minutes, 0.0f) << c.what;
        EXPECT_LT(overhead.minutes, 60.0f) << c.what;
        EXPECT_EQ(overhead.daylightInEffect, c.daylightInEffect) << c.what;
        const PrimeTimes times = computePrimeTimes(overhead);
        EXPECT_EQ(times.earlierText, c.earlier) << c.what;
        EXPECT_EQ(times.laterText, c.later) << c.what;
    }
    EXPECT_NEAR(estimateMoonOverhead(2448171, 10, -90, DaylightFlag::yes).minutes, 48.478, 0.001);
}

TEST(PrimeTimes, LaterTimeAtAndPastMidnightAndTheTwelvePointFourTie) {
    struct Case {
        float hour, minutes;
        const char* earlier;
        const char* later;
    };
    // The second time is T + 12.4, or T - 12.4 once T reaches 12.4. A sum past 24 leaves the later
    // text empty, while exactly 24 still counts as the same day.
    const Case cases[] = {
        {11, 36, " 11:36", " 24:00"},  // T 11.6000004: 12.4 + T is exactly 24
        {11, 42, " 11:41", ""},        // T 11.6999998; 24.1 falls on the next day
        {12, 24, " 0:00", " 12:23"},   // T is exactly 12.4: taken as T - 12.4 and T
        {13, 0, " 0:36", " 13:00"},   {23, 59.9f, " 11:35", " 23:59"},
    };
    for (const Case& c : cases) {
        const PrimeTimes times = computePrimeTimes(MoonOverhead{c.hour, c.minutes, 0});
        EXPECT_EQ(times.earlierText, c.earlier) << c.hour << ":" << c.minutes;
        EXPECT_EQ(times.laterText, c.later) << c.hour << ":" << c.minutes;
    }
    // Exact equality matters, as a sum one float step above 24 would no longer fall on the day.
    EXPECT_EQ(computePrimeTimes(MoonOverhead{11, 36, 0}).later, 24.0f);
}

TEST(PrimeTimes, ClockTextTruncatesMinutes) {
    struct Case {
        float hours;
        const char* text;
    };
    const Case cases[] = {
        {5.1f, " 5:05"},  // 5.0999999: the minutes truncate to 5, not 6
        {5 + 7 / 60.0f, " 5:07"}, {0, " 0:00"},   {17.5f, " 17:30"},
        {12.4f, " 12:23"},        {24, " 24:00"}, {9.99f, " 9:59"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatPrimeTime(c.hours), c.text) << c.hours;
}

// The clock text is built from the number texts of the hour and the minutes.
TEST(PrimeTimes, ClockTextIsMadeOfNumberTexts) {
    for (int h = 0; h <= 24; ++h) {
        for (int m = 0; m < 60; ++m) {
            // Drops the leading blank that the number text carries; the hour keeps its own, which
            // gives " 5:07".
            const std::string minutes = numberToText(m).substr(1);
            const std::string expected =
                numberToText(h) + ":" + (minutes.size() < 2 ? "0" : "") + minutes;
            // The half minute keeps the value in the middle of its minute, so float rounding
            // cannot push the truncated result to a neighbouring one.
            ASSERT_EQ(formatPrimeTime(static_cast<float>(h + (m + 0.5) / 60)), expected);
        }
    }
}

}  // namespace
}  // namespace quorvale
