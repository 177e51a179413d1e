#pragma once
// The program's side of the window module: finds quorvale-window.so beside
// the executable (the build tree) or in its lib directory (an install), opens
// it and runs the program in it. Links no SDL.
#include <optional>
#include <string>
#include <vector>

#include "app/program_session.h"

namespace quorvale {

// Where the module is looked for, in order, for the executable at the given
// path: only places fixed relative to the executable itself, so that neither
// the environment nor the current directory can bring in other code.
std::vector<std::string> windowModulePlaces(const std::string& executable);

// --window: the program in its window. A module that cannot be found or
// opened is said in one line on standard error, and the status is 1. The
// printer is as the user named it (programSettings).
// The times are settings' accurateTimes and timesMode.
int runInWindowModule(const ProgramSettings& settings, const std::string& printerOption);

// Started outside a terminal: the program in its window when a display is
// named, the module is there and a window opens on that display; otherwise
// nothing, and the caller says why the program cannot run.
std::optional<int> runInWindowModuleIfDisplay(const ProgramSettings& settings,
                                              const std::string& printerOption);

}  // namespace quorvale
