#pragma once
// The gazetteer shipped with the program, found from the running executable
// and read once for the whole process, whichever thread asks first.
#include <string>

#include "places/places.h"

namespace quorvale::places {

// The gazetteer, read on the first call (beside the executable, else in the
// install's share/quorvale: gazetteerPlaces); null with the reason in whyNot
// when it cannot be found or read. The gazetteer lives to the process's end.
const Gazetteer* shippedGazetteer(std::string& whyNot);

// "Chicago, IL, US": the place's name, its region (its letters, or the
// region's name where the code is a number) unless the same as the name,
// and its country's code.
std::string placeTitle(const Gazetteer& gazetteer, const WorldPlace& place);

}  // namespace quorvale::places
