#pragma once
// The gazetteer shipped with the program, found from the running executable
// and mapped once for the whole process, whichever thread asks first.
#include <string>
#include <vector>

#include "places/places.h"

namespace quorvale::places {

// The shipped (indexed) file's name, and where it is looked for, in order,
// for the executable at the given path: beside it (the build tree), then in
// the install's share/quorvale relative to its bin directory.
inline constexpr const char* gazetteerFileName = "world_places.idx";
std::vector<std::string> gazetteerPlaces(const std::string& executable);

// The gazetteer, mapped on the first call (beside the executable, else in the
// install's share/quorvale: gazetteerPlaces); null with the reason in whyNot
// when it cannot be found or read. The gazetteer lives to the process's end.
const Gazetteer* shippedGazetteer(std::string& whyNot);

// "Chicago, IL, US", "Genève, CH": the place's name, its region where the
// file names the country's regions (its letters, or the region's name where
// the code is a number) unless the same as the name, and its country's code.
std::string placeTitle(const Gazetteer& gazetteer, const WorldPlace& place);

}  // namespace quorvale::places
