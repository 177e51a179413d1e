#pragma once
// The IANA zone of a point on the earth, from the committed offline table.
// Coastal and border places may need an explicit zone.
#include <string_view>

namespace quorvale::zones {

std::string_view zoneForCoordinates(double latitudeDeg, double longitudeDeg);

}  // namespace quorvale::zones
