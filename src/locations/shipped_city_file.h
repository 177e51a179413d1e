#pragma once
// The CITY_LOC.DAT shipped with the program (data/CITY_LOC.DAT), built into
// it so that the binary alone can put a city file into a new data directory.
#include <string_view>

namespace quorvale {

std::string_view shippedCityFile();

}  // namespace quorvale
