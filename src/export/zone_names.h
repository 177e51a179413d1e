#pragma once
// The names of a time zone as people read them, from ICU's time-zone names
// in American English ("Central Daylight Time"). ICU is opened only when a
// name is first asked for, so that a start that never shows one loads none
// of its libraries.
#include <optional>
#include <string>
#include <string_view>

namespace quorvale::exporting {

// The long name of the tz database zone ianaName ("America/Chicago") for its
// standard or its daylight time ("Central Standard Time"); none when ICU
// cannot be opened or has no name of its own for the zone (it would give
// only an offset, "GMT+03:00").
std::optional<std::string> zoneLongName(std::string_view ianaName, bool daylight);

// The label of a zone in at most width cells: the long name when there is
// one that fits, else the abbreviation ("CDT", "+14"), else the zone's name,
// each cut to width.
std::string zoneLabelText(std::string_view ianaName, bool daylight, std::string_view abbreviation,
                          std::size_t width);

}  // namespace quorvale::exporting
