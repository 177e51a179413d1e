/*
 * Returns the constant zone name as a string the caller owns.
 */
#include "classic/zone_label.h"

namespace quorvale {

std::string zoneLabel(std::optional<float> zoneNumber, float daylightInEffect) {
    return std::string(zoneLabelText(zoneNumber, daylightInEffect));
}

}  // namespace quorvale
