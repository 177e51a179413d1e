/*
 * Checks the short texts built from a period: its window, with a mark on a time that falls outside
 * the day being read, its note about the sun, and a place's name cut short. Instants are made from
 * clock times on the sample Chicago zone and must come back as the same clock times.
 */
#include "export/window_text.h"

#include <gtest/gtest.h>

#include "export/sample_days.h"

namespace quorvale::exporting {
namespace {

TEST(WindowText, EachTimeOffTheDayReadSaysWhichDay) {
    const auto zone = testing::chicagoMarch2027();
    const auto at = [&](int day, int hour, int minute) {
        return testing::utOf(*zone, events::dateOf(2027, 3, day), hour, minute);
    };
    const events::LocalDate thirteenth = events::dateOf(2027, 3, 13);
    struct Case {
        double start, end;
        // The day the text stands under; with null the start's own day serves, so the start goes
        // unmarked.
        const events::LocalDate* day;
        const char* text;
    };
    const Case cases[] = {
        {at(13, 8, 37), at(13, 10, 37), &thirteenth, "08:37\u201310:37"},
        {at(13, 23, 16), at(14, 1, 16), &thirteenth, "23:16\u201301:16 (next day)"},
        {at(12, 23, 45), at(13, 0, 45), &thirteenth, "23:45 (day before)\u201300:45"},
        // An end at the stroke of midnight closes its own day.
        {at(13, 22, 0), at(14, 0, 0), &thirteenth, "22:00\u201300:00"},
        // Read from the start (a calendar's event): only the end is marked.
        {at(12, 23, 45), at(13, 0, 45), nullptr, "23:45\u201300:45 (next day)"},
    };
    for (const Case& c : cases) EXPECT_EQ(windowText(*zone, c.start, c.end, c.day), c.text);
    EXPECT_EQ(windowText(*zone, at(13, 23, 16), at(14, 1, 16), nullptr, HourClock::h24, " to "),
              "23:16 to 01:16 (next day)");
    // The 12-hour clock drops the leading zero: 01:16 becomes 1:16 AM.
    EXPECT_EQ(windowText(*zone, at(13, 23, 16), at(14, 1, 16), &thirteenth, HourClock::h12),
              "11:16 PM\u20131:16 AM (next day)");

    Period period;
    // A period not flagged as near the sun gives no text; the event and time count once nearSun is
    // set.
    EXPECT_EQ(sunMarkText(*zone, period), "");
    period.nearSun = true;
    period.sunEvent = events::EventKind::sunset;
    period.sunAt = at(13, 17, 55);
    EXPECT_EQ(sunMarkText(*zone, period), "at sunset 17:55");
    // Cut at the first comma; a name without one stays whole.
    EXPECT_EQ(shortPlaceName("Key West, FL, US"), "Key West");
    EXPECT_EQ(shortPlaceName("Tromso"), "Tromso");
}

}  // namespace
}  // namespace quorvale::exporting
