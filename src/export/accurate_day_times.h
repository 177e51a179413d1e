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
// midnight, at the minute the export shows them (0 <= hours < 24, but one in
// the last half minute of the day rounds to 24:00, which the table shows as
// no time, as the export shows it the next day at 0:00); the chart's curve the export's rating
// score s (0 .. 1) at each five minutes of the local clock, one column each from column 27 (0:00)
// to 315 (24:00), with no point in the hour a change to daylight time skips; its row on the chart's
// grid straight between the lines where each label's lowest score stands: 0 at 180, GD's 0.60 at
// 120 (the line of the word GD), VG's at 90, EX's at 60, and 1 at the top (30); the zone's label
// its long name for the clock at noon of the date day was last asked for ("Central Daylight Time"),
// or its abbreviation ("CDT") where the long name would not fit the 31 cells from column 10 of the
// chart, or where ICU has none.
// A date the engine does not serve, or a zone the system does not have,
// gives a day without events, a flat curve along the bottom and an empty label.
AccurateTimesSource accurateTimesSource();

// The chart's pixel row (30 .. 180) of a rating score (0 .. 1), as above, and
// the score a row shows.
float chartRow(double score);
double chartScore(float row);

}  // namespace quorvale::exporting
