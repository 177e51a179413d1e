#pragma once
// The program's single outer loop: start-up, splash screen and menu, one
// command, start-up again. A restart returns to the top of the loop, so
// nothing nests however many commands run.
#include "core/context.h"

namespace quorvale {

// Runs the program until "EXIT TO DOS -" (returns 0) or until the display
// refuses 80-column text (returns 1). Exceptions other than platform
// failures (the end of a key script, a closed window) pass through.
int runProgram(Context& ctx);

// One step of the loop, from the given re-entry point.
Reentry runFrom(Context& ctx, Reentry from);
Reentry restartProgram(Context& ctx);
Reentry showSplashAndMenu(Context& ctx);
Reentry showMenu(Context& ctx);

}  // namespace quorvale
