#pragma once
// The tide stations shipped with the program: NOAA's from xtide-data's TCD
// file and the rest of the world's from our own station file, read once for
// the whole process, whichever thread asks first.
#include <optional>
#include <string>
#include <vector>

#include "tidedays/tide_days.h"

namespace quorvale::tidedays {

// Where the two files are looked for, for the executable at the given path:
// the TCD file where Debian's xtide-data installs it; our file beside the
// executable (the build tree), then in the install's share/quorvale
// relative to its bin directory.
inline constexpr const char* stationFileName = "tide_stations.tsv.gz";
std::string tcdFilePath();
std::vector<std::string> stationFilePlaces(const std::string& executable);

// Given the two files' paths; returns every station of both (NOAA's first),
// or null with the reason in whyNot when either cannot be read.
std::optional<StationSet> loadStations(const std::string& tcdPath,
                                       const std::string& stationFilePath, std::string& whyNot);

// The shipped stations, read on the first call; null with the reason in
// whyNot when they cannot be found or read. They live to the process's end.
const StationSet* shippedStations(std::string& whyNot);

}  // namespace quorvale::tidedays
