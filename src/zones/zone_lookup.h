#pragma once
// The IANA zone of a point on the earth, from the committed boundary table
// (timezone-boundary-builder's full-resolution polygons, territorial waters
// included, zones kept apart even where they have agreed since 1970).
#include <string_view>

namespace quorvale::zones {

// Empty for a point off the earth: a latitude outside -90..90, a longitude
// outside -180..180, NaN. A point in several zones (disputed or shared areas)
// has the zone of the smaller region; a point at sea beyond the territorial
// waters the nautical zone of its longitude ("Etc/GMT+5", 15-degree bands
// centred on multiples of 15 degrees, the eastern one on a band's edge, on 180
// degrees "Etc/GMT+12"), the north pole itself "Etc/GMT". The first call
// unpacks the table (about a tenth of a second, some 45 MB kept); it may throw
// std::runtime_error if the built-in data is damaged.
std::string_view zoneForCoordinates(double latitudeDeg, double longitudeDeg);

}  // namespace quorvale::zones
