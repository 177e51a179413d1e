#pragma once
// CITY_LOC.DAT: records of a name line, a latitude and a longitude (east
// positive), read into the city table.
#include "core/context.h"

namespace quorvale {

inline constexpr const char* cityFileName = "CITY_LOC.DAT";
// Entries 1 to this many take the file's records; the rest of the file is ignored.
inline constexpr int cityFileRecords = 100;

// Fills entries 1 to 100 of the city table from CITY_LOC.DAT, in file order.
// A missing file is a failure for the error screen (code 53); any failure
// while the records are read only ends the reading. Entries the file does not
// reach, and the fields a record cut off by the end of the file lacks, keep
// what they held.
void loadCityTable(Context& ctx);

}  // namespace quorvale
