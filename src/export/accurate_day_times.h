#pragma once
// The times seam over the accurate engine: for a location and a date, the
// moon overhead and underfoot, rise and set of the moon and the sun, the
// phase and the rating curve that the export computes, on the clock of the
// location's own time zone. The full-screen program can be started with it
// in place of the classic estimate.
#include <memory>

#include "core/day_times.h"

namespace quorvale::exporting {

struct AccurateTimes;  // the zones read so far and the labels given out

// A source and what it keeps; the source is valid while the state lives.
struct AccurateTimesSource {
    std::shared_ptr<AccurateTimes> state;
    TimesSource source;
};

// The engine's times for any location the engine serves (latitude and
// longitude in degrees as a Location holds them, its zone from the
// coordinates): events in hours of the local clock since the date's
// midnight (0 <= hours < 24); the chart's curve the export's rating score s
// (0 .. 1) at each five minutes of the local clock, one column each from
// column 27 (0:00) to 315 (24:00), drawn at y = 180 - 150 s, with no point in
// the hour a change to daylight time skips;
// the zone's label its IANA name ("America/Chicago").
// A date the engine does not serve, or a zone the system does not have,
// gives a day without events, a flat curve along the bottom and an empty label.
AccurateTimesSource accurateTimesSource();

}  // namespace quorvale::exporting
