// The module's entry point: the window frontend around the program.
#include "app/window_module.h"

#include "app/run_window.h"

extern "C" __attribute__((visibility("default"))) int quorvale_window_main(
    const char* dataDirectory, const char* printer, int onlyWithDisplay) {
    using namespace quorvale;
    return runInWindow(programSettings(dataDirectory, printer), onlyWithDisplay != 0);
}
