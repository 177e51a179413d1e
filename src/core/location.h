#pragma once
#include <string>
#include <string_view>

namespace quorvale {

// The active location, as held in LOCFILE.DAT.
struct Location {
    std::string name;
    float latitude = 0;   // degrees north
    float longitude = 0;  // degrees, east positive (negative in the United States)
    // The daylight flag as the file holds it: "Y" or "N", or, in a file edited
    // by hand, any other text, which is kept as it is (see DaylightFlag).
    std::string daylightFlag;
    std::string daylightText;  // the daylight answer as typed, "No", or "???"
};

// What a daylight flag says. The form only ever files "Y" or "N"; a flag
// read from an old or hand-edited file may be neither ("", "y", "x").
enum class DaylightFlag { yes, no, neither };

// The flag a text holds: exactly "Y", exactly "N", or neither.
inline DaylightFlag daylightFlagOf(std::string_view text) {
    if (text == "Y") return DaylightFlag::yes;
    if (text == "N") return DaylightFlag::no;
    return DaylightFlag::neither;
}

// The two readings of the flag, which differ for a flag that is neither:
// the moon's declination puts the clock an hour ahead, in every month,
// unless the flag is "N" ...
inline bool declinationKeepsDaylight(DaylightFlag flag) { return flag != DaylightFlag::no; }
// ... while the overhead time and the prime times (and so the table, the
// chart's hours and the zone label) add the hour from May to October only
// for "Y".
inline bool clockKeepsDaylight(DaylightFlag flag) { return flag == DaylightFlag::yes; }

}  // namespace quorvale
