#pragma once
// The directory that counts as current for LOCFILE.DAT and CITY_LOC.DAT.
#include <optional>
#include <string>

#include "platform/start_status.h"

namespace quorvale {

// $XDG_DATA_HOME/quorvale, else ~/.local/share/quorvale.
std::optional<std::string> defaultDataDirectory();
// Creates the default directory (and its parents) when missing, and copies the
// shipped city file into it whenever CITY_LOC.DAT is missing there.
StartStatus prepareDefaultDataDirectory(const std::string& directory);
// A directory named by the user must exist already; nothing is copied into it.
StartStatus checkUserDataDirectory(const std::string& directory);

}  // namespace quorvale
