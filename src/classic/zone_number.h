#pragma once
// The time zone of the chart's label, picked from the longitude.
#include <optional>

namespace quorvale {

// The hours the zone's standard time lies behind UT, 5 (Eastern) to 8
// (Pacific), for a longitude inside the continental United States' four
// zones; none for any other longitude. Each zone takes its western boundary
// and not its eastern one.
std::optional<float> zoneNumberOf(float longitude);

}  // namespace quorvale
