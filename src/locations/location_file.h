#pragma once
// The active location on disk: LOCFILE.DAT, five lines ended by CR LF.
#include <optional>
#include <string>
#include <string_view>

#include "core/context.h"

namespace quorvale {

inline constexpr const char* locationFileName = "LOCFILE.DAT";

// The five lines of LOCFILE.DAT for a location. The daylight texts are put
// in quotation marks only where the plain lines would leave a file that a
// later start cannot read (an empty last line reads as the end of the file),
// so that every file written holds a location.
std::string locationFileText(const Location& location);
// Whether LOCFILE.DAT keeps a daylight text as it is: written and read back,
// the text comes back the same. Not so for one that holds both a comma and a
// quotation mark, or that begins with a quotation mark.
bool keepsDaylightText(std::string_view text);
// Writes the active location to LOCFILE.DAT. Failures reach the error screen.
void saveLocation(Context& ctx);
// Reads LOCFILE.DAT into the active location and writes it back at once in
// its canonical form. False when the file is missing, ends too early, or
// cannot be written back: the caller then opens the location editor.
bool loadLocation(Context& ctx);
// Reads LOCFILE.DAT as loadLocation does, and only reads it: nothing when
// the file is missing or ends too early, with why in *whyNot when given
// ("it is not a regular file", "it is longer than 64 KB", the system's words).
std::optional<Location> readLocationFile(Files& files, std::string* whyNot = nullptr);

}  // namespace quorvale
