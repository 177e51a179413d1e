#pragma once
// The time zone of the chart's label, picked from the longitude.

namespace quorvale {

// Sets zoneNumber to the hours the zone's standard time lies behind UT, 5
// (Eastern) to 8 (Pacific), for a longitude inside the continental United
// States' four zones; any other longitude leaves it as it was. Each zone
// takes its western boundary and not its eastern one.
void updateZoneNumber(float longitude, float& zoneNumber);

}  // namespace quorvale
