// Days as people say them, planned on the first place's clock at an instant
// the test gives: today and tomorrow, the weekend, a whole month.
#include "export/spoken_dates.h"

#include <gtest/gtest.h>

#include "events/civil_dates.h"
#include "export/export_plan.h"

namespace quorvale::exporting {
namespace {

// Chicago: a point the zone table puts on America/Chicago (CDT, UTC-5, in May).
ExportAsk chicagoAsk() {
    // No choice of days is made here; each test adds its own, so the days planned or refused come
    // from the case alone.
    ExportAsk ask;
    PlaceAsk place;
    place.by = PlaceAsk::By::point;
    place.latitudeDeg = 41.85;
    place.longitudeDeg = -87.65;
    ask.places = {place};
    return ask;
}

// The instant of a local time in May 2027 on Chicago's clock (UTC-5).
events::UtSeconds chicagoMay(int day, int hour, int minute = 0) {
    // The fixed five hours hold because the whole of May is on CDT. The sum may run past 24 hours
    // and so into the next UTC day: 23:30 on the 6th becomes 28:30, which is 04:30 UTC on the 7th.
    const long days = events::daysFromCivil(events::dateOf(2027, 5, day));
    return double(days) * 86400 + (hour + 5) * 3600.0 + minute * 60.0;
}

// Each case sets just one of the word, the weekend and the month, and gives the first and last day
// the plan must hold. The cases sit on the edges: a UTC date that differs from the local one, the
// end of a month, and the hour at which one weekend gives way to the next.
TEST(SpokenDates, DaysAreReadOnThePlacesClockAtTheGivenInstant) {
    struct Case {
        const char* what;
        events::UtSeconds now;
        // With neither a last day nor a count of days, a word covers seven days with both ends
        // counted: today on the 6th gives the 6th to the 12th. Late on the 6th, tomorrow is the
        // 7th; counting from the UTC date would make it the 8th.
        std::optional<DayWord> word;
        // The weekend is a Saturday and its Sunday. Up to 17:59 on Sunday the 9th it is still the
        // 8th and 9th, though the Saturday is past; from 18:00 it is the 15th and 16th.
        bool weekend;
        // A month is taken whole, wherever the instant lies: May asked for on the 6th still starts
        // on the 1st. February 2028 ends on the 29th, so the last day has to come from the
        // calendar of that year.
        std::optional<YearMonth> month;
        events::LocalDate from;
        events::LocalDate to;
    };
    // 2027-05-06 is a Thursday; 2027-05-07 04:30 UTC is still the 6th in Chicago.
    const Case cases[] = {
        {"today",
         chicagoMay(6, 9),
         DayWord::today,
         false,
         {},
         events::dateOf(2027, 5, 6),
         events::dateOf(2027, 5, 12)},
        {"today late in the evening, past UTC's midnight",
         chicagoMay(6, 23, 30),
         DayWord::today,
         false,
         {},
         events::dateOf(2027, 5, 6),
         events::dateOf(2027, 5, 12)},
        {"tomorrow",
         chicagoMay(6, 23, 30),
         DayWord::tomorrow,
         false,
         {},
         events::dateOf(2027, 5, 7),
         events::dateOf(2027, 5, 13)},
        {"tomorrow at the month's end",
         chicagoMay(31, 12),
         DayWord::tomorrow,
         false,
         {},
         events::dateOf(2027, 6, 1),
         events::dateOf(2027, 6, 7)},
        {"weekend on a Thursday",
         chicagoMay(6, 9),
         {},
         true,
         {},
         events::dateOf(2027, 5, 8),
         events::dateOf(2027, 5, 9)},
        {"weekend on its Saturday",
         chicagoMay(8, 7),
         {},
         true,
         {},
         events::dateOf(2027, 5, 8),
         events::dateOf(2027, 5, 9)},
        {"weekend on its Sunday afternoon",
         chicagoMay(9, 17, 59),
         {},
         true,
         {},
         events::dateOf(2027, 5, 8),
         events::dateOf(2027, 5, 9)},
        {"weekend from Sunday 18:00",
         chicagoMay(9, 18),
         {},
         true,
         {},
         events::dateOf(2027, 5, 15),
         events::dateOf(2027, 5, 16)},
        {"weekend on a Monday",
         chicagoMay(10, 0, 5),
         {},
         true,
         {},
         events::dateOf(2027, 5, 15),
         events::dateOf(2027, 5, 16)},
        {"a month of 31 days",
         chicagoMay(6, 9),
         {},
         false,
         YearMonth{2027, 5},
         events::dateOf(2027, 5, 1),
         events::dateOf(2027, 5, 31)},
        {"a leap February",
         chicagoMay(6, 9),
         {},
         false,
         YearMonth{2028, 2},
         events::dateOf(2028, 2, 1),
         events::dateOf(2028, 2, 29)},
        {"December",
         chicagoMay(6, 9),
         {},
         false,
         YearMonth{2027, 12},
         events::dateOf(2027, 12, 1),
         events::dateOf(2027, 12, 31)},
    };
    for (const Case& c : cases) {
        // A fresh ask for each case, so that no choice of days carries over from the one before.
        ExportAsk ask = chicagoAsk();
        ask.fromWord = c.word;
        ask.weekend = c.weekend;
        ask.month = c.month;
        PlanSetting setting;
        // The instant is handed in, so the result does not depend on the day the test is run.
        setting.now = c.now;
        const Planning planning = planExport(ask, setting);
        // The lines below read through the plan, so a refusal has to end the test here; its line
        // is printed to say why.
        ASSERT_TRUE(planning.plan) << c.what << ": " << planning.refusal.line;
        EXPECT_EQ(planning.plan->request.from, c.from) << c.what;
        EXPECT_EQ(planning.plan->request.to, c.to) << c.what;
    }
}

TEST(SpokenDates, TheClassicMethodReadsTodayOnTheClassicClock) {
    // 05:30 UTC on 7 May at longitude -93.25, which the classic zones put on
    // Central time: 00:30 on the 7th with the classic daylight hour, still
    // 23:30 on the 6th without it.
    ExportAsk ask = chicagoAsk();
    // Only the longitude moves; the latitude stays Chicago's.
    ask.places[0].longitudeDeg = -93.25;
    ask.method = Method::classic;
    ask.fromWord = DayWord::today;
    PlanSetting setting;
    // Picked from the one hour in which the daylight setting changes the date: from 05:00 to 06:00
    // UTC it is already the 7th at UTC-5 and still the 6th at UTC-6.
    setting.now = chicagoMay(7, 0, 30);
    // The same ask is planned twice with nothing but the daylight hour changed, so a difference in
    // the first day can come only from that.
    for (const bool daylight : {false, true}) {
        ask.daylight = daylight;
        const Planning planning = planExport(ask, setting);
        ASSERT_TRUE(planning.plan) << planning.refusal.line;
        EXPECT_EQ(planning.plan->request.from, (events::dateOf(2027, 5, daylight ? 7 : 6)));
    }
}

// A weekend or a month fixes both ends of the range, so a second choice of days is refused rather
// than one of the two being silently preferred. Each case makes one such pair and checks both the
// field blamed and the exact line.
TEST(SpokenDates, TheWeekendAndTheMonthGoWithNoOtherChoiceOfDays) {
    struct Case {
        const char* what;
        // Puts the clashing pair on an ask that has no days yet. The lambdas capture nothing,
        // which lets them convert to this plain function pointer.
        void (*set)(ExportAsk&);
        // The field blamed is the one that sets both ends, not the option to leave out. When
        // weekend and month meet, the weekend is blamed and the month is the one to drop.
        Field field;
        std::string line;
    };
    const Case cases[] = {
        {"weekend and to",
         [](ExportAsk& a) {
             a.weekend = true;
             a.to = events::dateOf(2027, 6, 1);
         },
         Field::weekend, "--weekend sets the first and the last day; leave --to out"},
        {"weekend and days",
         [](ExportAsk& a) {
             a.weekend = true;
             a.days = 3;
         },
         Field::weekend, "--weekend sets the first and the last day; leave --days out"},
        {"weekend and month",
         [](ExportAsk& a) {
             a.weekend = true;
             a.month = YearMonth{2027, 5};
         },
         Field::weekend, "--weekend sets the first and the last day; leave --month out"},
        {"weekend and from",
         [](ExportAsk& a) {
             a.weekend = true;
             // A word and a date are both the first day: this one and the date in the last case
             // are each reported as --from.
             a.fromWord = DayWord::today;
         },
         Field::weekend, "--weekend sets the first and the last day; leave --from out"},
        {"month and to",
         [](ExportAsk& a) {
             a.month = YearMonth{2027, 5};
             a.to = events::dateOf(2027, 6, 1);
         },
         Field::month, "--month sets the first and the last day; leave --to out"},
        {"month and days",
         [](ExportAsk& a) {
             a.month = YearMonth{2027, 5};
             a.days = 3;
         },
         Field::month, "--month sets the first and the last day; leave --days out"},
        {"month and from",
         [](ExportAsk& a) {
             a.month = YearMonth{2027, 5};
             a.from = events::dateOf(2027, 5, 2);
         },
         Field::month, "--month sets the first and the last day; leave --from out"},
    };
    for (const Case& c : cases) {
        ExportAsk ask = chicagoAsk();
        c.set(ask);
        PlanSetting setting;
        setting.now = chicagoMay(6, 9);
        const Planning planning = planExport(ask, setting);
        // No plan may come back along with a refusal.
        ASSERT_FALSE(planning.plan) << c.what;
        EXPECT_EQ(planning.refusal.field, c.field) << c.what;
        EXPECT_EQ(planning.refusal.line, c.line) << c.what;
    }
}

// The whole text has to be four digits, a hyphen and a month from 01 to 12. A good start is not
// enough: 2027-05-01 is refused for what follows the month, and 2027-0a for its last character.
TEST(SpokenDates, OnlyAYearAndAMonthAreAMonth) {
    EXPECT_EQ(parseYearMonth("2027-05")->month, 5);
    EXPECT_EQ(parseYearMonth("1800-12")->year, 1800);
    for (const char* text :
         {"2027-5", "2027-13", "2027-00", "27-05", "2027/05", "2027-05-01", "2027-0a", ""})
        EXPECT_FALSE(parseYearMonth(text)) << text;
}

}  // namespace
}  // namespace quorvale::exporting
