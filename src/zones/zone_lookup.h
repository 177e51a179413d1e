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
// degrees "Etc/GMT+12"), the north pole itself "Etc/GMT". The first lookup in
// a 1-degree cell of boundaries unpacks that cell's part of the table (under a
// millisecond and 200 KB at the most, kept; the whole earth some 32 MB); it
// may throw std::runtime_error if the built-in data is damaged. Safe to call
// from several threads at once.
std::string_view zoneForCoordinates(double latitudeDeg, double longitudeDeg);

}  // namespace quorvale::zones
