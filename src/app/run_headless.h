#pragma once
#include <string>

#include "app/program_session.h"

namespace quorvale {

// Runs the program on a key script. Exit status: 0 after "EXIT TO DOS -",
// 3 when the script ran out while the program waited for a key, 2 for a
// script or snapshot directory that cannot be used and for a snapshot that
// cannot be written (each said in one line on standard error).
int runHeadless(const ProgramSettings& settings, const std::string& keysFile,
                const std::string& snapshotDir);

}  // namespace quorvale
