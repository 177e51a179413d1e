#pragma once
// The classic estimate behind the times seam: the overhead time from the
// moon's mean cycle, the prime times 12.4 hours apart, the declination of
// the low-precision lunar theory, the zone from the longitude, and the
// chart's curve of rating_curve.h. No rise, set, sun or phase.
#include "core/day_times.h"

namespace quorvale {

// The source that the full-screen program uses unless told otherwise.
TimesSource classicTimesSource();

// The same two calls, for a caller that wants them without the seam.
void classicDayTimes(const Location& location, const DateInfo& date, bool forChart, DayTimes& out);
void classicChartCurve(const Location& location, const DayTimes& times, ChartCurve& out);
std::string_view classicZoneLabel(const Location& location, const DayTimes& times);

}  // namespace quorvale
