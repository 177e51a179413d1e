/*
 * Checks the lunar phase search and the phase of a given instant against a table made with ephem.
 * One helper reads that table from disk and sorts its lines into dated principal phases and
 * illuminated fractions. The first test compares found phases with the table pair by pair, and the
 * second feeds times returned by findPhases into moonPhaseAt, so that the two functions must agree
 * with each other as well. The last covers input for which there is no answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "events/events.h"

namespace quorvale::events {
namespace {

struct EphemPhases {
    std::vector<PhaseEvent> phases;
    std::vector<std::pair<UtSeconds, double>> fractions;
};

EphemPhases readEphemPhases() {
    EphemPhases out;
    std::ifstream in(std::string(QUORVALE_EVENTS_REFERENCE_DIR) + "/ephem_phases.tsv");
    // An EXPECT because ASSERT macros return without a value and do not compile in a function that
    // returns one.
    EXPECT_TRUE(in);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream f(line);
        std::string kind;
        double at = 0;
        f >> kind >> at;
        // A fraction line carries a third field, the illuminated fraction, while a phase line ends
        // after its time.
        if (kind == "fraction") {
            double v = 0;
            f >> v;
            out.fractions.push_back({at, v});
            continue;
        }
        const PhaseKind k = kind == "newMoon"        ? PhaseKind::newMoon
                            : kind == "firstQuarter" ? PhaseKind::firstQuarter
                            : kind == "fullMoon"     ? PhaseKind::fullMoon
                                                     : PhaseKind::lastQuarter;
        out.phases.push_back({k, at});
    }
    return out;
}

TEST(Phases, PrincipalPhasesMatchEphemOneToOne) {
    const EphemPhases ref = readEphemPhases();
    // Two spans of 400 days hold about 54 phases each, at four to a lunation of 29.53 days, so a
    // truncated table stops the test here.
    ASSERT_GT(ref.phases.size(), 50u);
    // Two spans of 400 days: search each from its first day.
    for (UtSeconds start : {-631152000.0, 1704067200.0}) {
        const PhaseSearch s = findPhases(start, start + 400 * 86400.0);
        ASSERT_EQ(s.error, EngineError::none);
        std::vector<PhaseEvent> expected;
        // Half-open like the loop's span: a phase at the start counts, one at the end does not.
        for (const PhaseEvent& p : ref.phases)
            if (p.at >= start && p.at < start + 400 * 86400.0) expected.push_back(p);
        // Fatal, because the loop below indexes both lists with the same i.
        ASSERT_EQ(s.phases.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(s.phases[i].kind, expected[i].kind);
            // ephem's own Delta T and series: well within a minute.
            EXPECT_NEAR(s.phases[i].at, expected[i].at, 30) << i;
        }
    }
}

TEST(Phases, FractionAgeAndNameFollowTheMoon) {
    const EphemPhases ref = readEphemPhases();
    // ephem's fraction comes from the elongation alone, which drops the
    // moon's own parallax as seen from the sun (0.15 degrees of phase angle
    // at the quarters); the engine takes the angle at the moon.
    for (const auto& [at, fraction] : ref.fractions)
        EXPECT_NEAR(moonPhaseAt(at).illuminatedFraction, fraction, 0.004) << at;
    // Sixty days are just over two lunations (59.06 days), so each case of the switch is reached.
    const PhaseSearch s = findPhases(1704067200.0, 1704067200.0 + 60 * 86400.0);
    for (size_t i = 0; i < s.phases.size(); ++i) {
        const PhaseEvent& p = s.phases[i];
        // A minute past the event the age already counts from this new moon: 60 / 86400 is 0.00069
        // days, and the tolerance of 1e-4 days is about 9 seconds.
        const MoonPhase m = moonPhaseAt(p.at + 60);
        switch (p.kind) {
            case PhaseKind::newMoon:
                EXPECT_STREQ(m.name, "New Moon");
                EXPECT_LT(m.illuminatedFraction, 0.01);
                EXPECT_NEAR(m.ageDays, 60 / 86400.0, 1e-4);
                // A minute before the new moon the age still runs from the previous one, so it is
                // almost a whole lunation.
                EXPECT_NEAR(moonPhaseAt(p.at - 60).ageDays, 29.3, 0.5);
                break;
            case PhaseKind::firstQuarter:
                EXPECT_STREQ(m.name, "First Quarter");
                EXPECT_NEAR(m.illuminatedFraction, 0.5, 0.01);
                // Principal phases lie about a week apart, so three days either way falls well
                // inside the neighbouring named stretch.
                EXPECT_STREQ(moonPhaseAt(p.at - 3 * 86400.0).name, "Waxing Crescent");
                EXPECT_STREQ(moonPhaseAt(p.at + 3 * 86400.0).name, "Waxing Gibbous");
                break;
            case PhaseKind::fullMoon:
                EXPECT_STREQ(m.name, "Full Moon");
                EXPECT_GT(m.illuminatedFraction, 0.99);
                // Not near zero: the moon's orbit is tilted about 5 degrees to the ecliptic, so a
                // full moon seldom stands exactly opposite the sun.
                EXPECT_LT(m.phaseAngleDeg, 6);
                EXPECT_NEAR(m.ageDays, 14.8, 1.2);
                break;
            case PhaseKind::lastQuarter:
                EXPECT_STREQ(m.name, "Last Quarter");
                EXPECT_STREQ(moonPhaseAt(p.at - 3 * 86400.0).name, "Waning Gibbous");
                EXPECT_STREQ(moonPhaseAt(p.at + 3 * 86400.0).name, "Waning Crescent");
                break;
        }
    }
}

TEST(Phases, OutsideTheSpanNothing) {
    EXPECT_EQ(findPhases(-6e9, 0).error, EngineError::outsideSupportedSpan);
    EXPECT_TRUE(findPhases(0, -86400).phases.empty());
    // EXPECT_STREQ tells a null pointer from an empty string, so the name must be a real, empty
    // string here.
    EXPECT_STREQ(moonPhaseAt(std::numeric_limits<double>::quiet_NaN()).name, "");
    EXPECT_STREQ(moonPhaseAt(8e9).name, "");
}

}  // namespace
}  // namespace quorvale::events
