#pragma once
// The checks every public function of the engine makes on what it is given.
#include "events/events.h"

namespace quorvale::events {

// Elevations from well below the lowest dry land (the Dead Sea's shore, 430 m
// down) to above the highest summit.
inline constexpr double lowestElevationM = -1000.0;
inline constexpr double highestElevationM = 10000.0;

EngineError checkPlace(const Place& place);
// Both ends inside the supported span (NaN is not).
EngineError checkSpan(UtSeconds from, UtSeconds to);

}  // namespace quorvale::events
