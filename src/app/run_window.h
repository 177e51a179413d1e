#pragma once
#include "app/program_session.h"

namespace quorvale {

// Runs the program in a window until "EXIT TO DOS -" or the window is
// closed. Exit status 0, or 1 when no window could be opened (said on
// standard error); with onlyWithDisplay, quorvaleWindowNoDisplay instead,
// and nothing said.
int runInWindow(const ProgramSettings& settings, bool onlyWithDisplay = false);

}  // namespace quorvale
