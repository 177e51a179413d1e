/*
 * Opens the window and runs the program on it, or prints why it could not start and returns 1.
 */
#include "platform/window/run_window.h"

#include <iostream>

#include "platform/window/window_frontend.h"
#include "shell/program_session.h"

namespace quorvale {

int runInWindow(const ProgramSettings& settings) {
    WindowFrontend window;
    std::string error;
    if (!window.start(error)) {
        std::cerr << "quorvale: " << error << "\n";
        return 1;
    }
    return runProgramOn(window, settings);
}

}  // namespace quorvale
