#pragma once
#include <string>

namespace quorvale {

// The estimated overhead clock time of the moon for one date.
struct MoonOverhead {
    float hour = 0;              // 0 to 23
    float minutes = 0;           // 0 <= minutes < 60, not rounded
    float daylightInEffect = 0;  // 1 when the daylight-saving hour was added
};

// A date's two prime times, in decimal hours and as clock text.
struct PrimeTimes {
    float earlier = 0;
    float later = 0;
    std::string earlierText;
    std::string laterText;  // empty when the later time falls after midnight
};

}  // namespace quorvale
