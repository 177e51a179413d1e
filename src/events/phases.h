#pragma once
// The moon's phase from the moon's and the sun's geocentric directions.
#include "events/ephemeris_table.h"
#include "events/events.h"
#include "events/geocentric_positions.h"

namespace quorvale::events {

inline constexpr double synodicMonthDays = 29.530589;

// The phase angle is the angle at the moon between the sun and the earth;
// the illuminated fraction (1 + cos) / 2 follows from it. The name goes by
// the elongation (180 degrees less the phase angle) in eighths of a turn
// centred on the principal phases: New Moon up to 22.5 degrees, the crescent
// to 67.5, the quarter to 112.5, the gibbous moon to 157.5 and Full Moon
// beyond; waxing while the moon stands east of the sun. Both vectors in one
// equatorial frame (GCRS or the intermediate system: the angle is the same,
// and east of the sun is told by the ecliptic pole of J2000, which moves by
// under 3 degrees in the supported span).
MoonPhase phaseFromDirections(const Vec3& moon, const Vec3& sun, double ageDays);

// findPhases (events.h) reading the positions of the span where it covers
// them (none: a table of its own).
PhaseSearch findPhases(UtSeconds from, UtSeconds to, const EphemerisSpan* positions);

// Days since the last new moon, found by the same search as the phases.
double daysSinceNewMoon(UtSeconds at);

}  // namespace quorvale::events
