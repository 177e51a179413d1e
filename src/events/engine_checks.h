#pragma once
// The checks every public function of the engine makes on what it is given.
#include <string>

#include "events/events.h"
#include "events/time_zone.h"

namespace quorvale::events {

// Elevations from well below the lowest dry land (the Dead Sea's shore, 430 m
// down) to above the highest summit.
inline constexpr double lowestElevationM = -1000.0;
inline constexpr double highestElevationM = 10000.0;
// Heights above a sea horizon, from none to a high mountain's over the sea.
inline constexpr double highestHeightAboveHorizonM = 10000.0;

// The local dates whose days the engine serves whole in every zone (its
// span of UT, 1800 to 2200, less a day at each end for the zones' offsets),
// and the rule in words: "dates must lie between 1800-01-02 and 2200-12-30".
inline constexpr LocalDate firstServedDate = dateOf(1800, 1, 2);
inline constexpr LocalDate lastServedDate = dateOf(2200, 12, 30);
std::string servedDatesRule();

EngineError checkPlace(const Place& place);
// Both ends inside the supported span (NaN is not).
EngineError checkSpan(UtSeconds from, UtSeconds to);

}  // namespace quorvale::events
