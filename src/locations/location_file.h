#pragma once
// The active location on disk: LOCFILE.DAT, five lines ended by CR LF.
#include <string>

#include "shell/context.h"

namespace quorvale {

inline constexpr const char* locationFileName = "LOCFILE.DAT";

// The five lines of LOCFILE.DAT for a location.
std::string locationFileText(const Location& location);
// Writes the active location to LOCFILE.DAT. Failures reach the error screen.
void saveLocation(Context& ctx);
// Reads LOCFILE.DAT into the active location and writes it back at once in
// its canonical form. False when the file is missing, ends too early,
// cannot be written back, or holds a record whose rewritten file a later
// start could not read: the caller then opens the location editor.
bool loadLocation(Context& ctx);

}  // namespace quorvale
