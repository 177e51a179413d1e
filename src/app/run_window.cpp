#include "app/run_window.h"

#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/program_session.h"
#include "app/run_report.h"
#include "app/window_module.h"
#include "platform/window/window_frontend.h"

namespace quorvale {

namespace {

// A directory that the Wayland library would take for its own: absolute and there.
bool usableRuntimeDirectory() {
    const char* directory = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    return directory && directory[0] == '/' && ::stat(directory, &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

int runInWindow(const ProgramSettings& settings, bool onlyWithDisplay) {
    // Without its runtime directory the Wayland library cannot connect, and
    // says so on standard error itself when SDL tries it: SDL is kept to X11
    // then, unless the user chose the driver.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool waylandPath = wayland && wayland[0] == '/';
    if (!environmentNames("SDL_VIDEODRIVER") && !waylandPath && !usableRuntimeDirectory())
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");

    std::vector<std::string> report;
    int status = 0;
    {
        WindowFrontend window;
        // SDL's video is started once, by the window itself: a test start that
        // connects and leaves again would make an X server that has no other
        // client reset itself, and the window's own connection then fail.
        if (const StartStatus started = window.start(); !started.ok()) {
            if (onlyWithDisplay) return quorvaleWindowNoDisplay;
            std::cerr << "quorvale: "
                      << (!displayNamed() ? "cannot open the window: no display (neither DISPLAY "
                                            "nor WAYLAND_DISPLAY is set)"
                                          : started.error)
                      << "\n";
            return 1;
        }
        status = runProgramOn(window, settings, report);
    }
    // The window is closed: the lines follow the program's end.
    printReport(report);
    return status;
}

}  // namespace quorvale
