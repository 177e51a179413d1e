#pragma once
// A place of the request computed with the classic method: the prime times
// exactly as the classic prime-times table prints them, on the classic
// clock, with the zone named as the chart names it. No rise, set or sun.
#include <memory>
#include <string_view>

#include "events/time_zone.h"
#include "export/accurate_places.h"
#include "export/export_types.h"

namespace quorvale::exporting {

// The classic zones cover the longitudes from -135 up to, not including, -65
// (east positive): Pacific to Eastern.
bool classicServesLongitude(double longitudeDeg);
// The classic calendar counts every fourth year a leap year, which holds
// from 1901 to 2099.
bool classicServesDate(const events::LocalDate& date);

// Whether the classic method serves the days from .. to: the days beside
// them, which lend their periods, must be served too. Both rules in words.
bool classicServesDays(const events::LocalDate& from, const events::LocalDate& to);
inline constexpr std::string_view classicDatesRule =
    "the classic method serves dates from 1901-01-02 to 2099-12-30";
inline constexpr std::string_view classicLongitudesRule =
    "the classic method serves longitudes from -135 to -65 (Pacific to Eastern time)";

// The classic clock at a longitude the classic zones serve: the zone's
// standard hours behind UT, one hour less from May to October with daylight.
// Null at any other longitude.
std::shared_ptr<const events::TimeZone> classicClock(double longitudeDeg, bool daylight);

// The days request.from .. request.to on the classic clock: the zone's
// standard hours behind UT, one hour less from May to October when
// request.daylight is set.
PlaceBuild buildClassicPlace(const Request& request, const RequestPlace& place);

}  // namespace quorvale::exporting
