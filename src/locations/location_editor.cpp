#include "locations/location_editor.h"

namespace quorvale {

// Not built yet: the program restarts at once.
Reentry runLocationEditor(Context&) { return Reentry::restart; }

// Until the editor exists the location stays empty and the menu comes up.
Reentry createLocationFile(Context& ctx) {
    ctx.state.location = Location{};
    return Reentry::splashAndMenu;
}

}  // namespace quorvale
