#pragma once
// The name of the time in which a chart's hours and a table's prime times
// are given, from the zone number and whether the daylight hour was added.
#include <optional>
#include <string>
#include <string_view>

namespace quorvale {

// "Eastern Standard Time" to "Pacific Daylight Savings Time" for zone numbers
// 5 to 8 (daylightInEffect 1 for the daylight name); empty for none or any
// other zone. The text is a constant of the program.
inline std::string_view zoneLabelText(std::optional<float> zoneNumber, float daylightInEffect) {
    if (!zoneNumber) return {};
    const bool daylight = daylightInEffect == 1;
    if (*zoneNumber == 5)
        return daylight ? "Eastern Daylight Savings Time" : "Eastern Standard Time";
    if (*zoneNumber == 6)
        return daylight ? "Central Daylight Savings Time" : "Central Standard Time";
    if (*zoneNumber == 7)
        return daylight ? "Mountain Daylight Savings Time" : "Mountain Standard Time";
    if (*zoneNumber == 8)
        return daylight ? "Pacific Daylight Savings Time" : "Pacific Standard Time";
    return {};
}

// The same as a string.
std::string zoneLabel(std::optional<float> zoneNumber, float daylightInEffect);

}  // namespace quorvale
