#pragma once
// The IANA zone of a point on the earth, from the committed offline table.
// Coastal and border places may need an explicit zone.
#include <string_view>

namespace quorvale::zones {

// Empty for a point off the earth: a latitude outside -90..90, a longitude
// outside -180..180, NaN. The sea far from any coast has the nautical zones
// ("Etc/GMT+5"), the north pole itself "Etc/GMT".
std::string_view zoneForCoordinates(double latitudeDeg, double longitudeDeg);

}  // namespace quorvale::zones
