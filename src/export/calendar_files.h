#pragma once
// A calendar of several places is written one file a place into a
// directory: each file named after its place, safely.
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::exporting {

// The file name a place's calendar takes in the directory, from its name:
// "Chicago, IL, US" -> "chicago-il-us.ics". Letters and digits only (Latin
// letters folded to lower-case ASCII, letters of other scripts kept), every
// other run of characters one '-', at most 100 bytes before ".ics"; "place"
// for a name with none. Never empty, never a path: no '/', no '.' but the
// extension's, no control.
std::string calendarFileName(std::string_view placeName);

// The file names of the places, in their order, each as calendarFileName
// gives it, the second and later place to take a name getting "-2", "-3"
// ... before the extension, so that no place's file is another's.
std::vector<std::string> calendarFileNames(const std::vector<std::string>& placeNames);

}  // namespace quorvale::exporting
