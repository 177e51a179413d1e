#include "app/run_window.h"

#include <iostream>

#include "app/program_session.h"
#include "app/window_module.h"
#include "platform/window/window_frontend.h"

namespace quorvale {

int runInWindow(const ProgramSettings& settings, bool onlyWithDisplay) {
    WindowFrontend window;

    // SDL's video is started once, by the window itself: a test start that
    // connects and leaves again would make an X server that has no other
    // client reset itself, and the window's own connection then fail.
    if (const StartStatus started = window.start(); !started.ok()) {
        if (onlyWithDisplay) return quorvaleWindowNoDisplay;
        std::cerr << "quorvale: " << started.error << "\n";
        return 1;
    }
    return runProgramOn(window, settings);
}

}  // namespace quorvale
