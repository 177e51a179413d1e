#pragma once
#include "shell/context.h"

namespace quorvale {

// The location editor; after it the program restarts (or, when its first
// question is declined, goes back to the splash screen and menu).
Reentry runLocationEditor(Context& ctx);
// No usable LOCFILE.DAT at start-up: the editor creates it, then the program
// starts again and reads the new file.
Reentry createLocationFile(Context& ctx);

}  // namespace quorvale
