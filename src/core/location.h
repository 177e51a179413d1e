#pragma once
#include <string>

namespace quorvale {

// The active location, as held in LOCFILE.DAT.
struct Location {
    std::string name;
    float latitude = 0;        // degrees north
    float longitude = 0;       // degrees, east positive (negative in the United States)
    std::string daylightFlag;  // "Y" or "N"
    std::string daylightText;  // the daylight answer as typed, "No", or "???"
};

}  // namespace quorvale
