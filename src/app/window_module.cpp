// The module's entry point: the window frontend around the program.
#include "app/window_module.h"

#include "app/run_window.h"

extern "C" __attribute__((visibility("default"))) int quorvale_window_main(
    const char* dataDirectory, const char* printer, int onlyWithDisplay) {
    using namespace quorvale;
    ProgramSettings settings{dataDirectory, printer, nullptr, nullptr};
    // The app names the data directory's own spool file only when the user named none.
    settings.printerInDataDirectory = settings.printer == settings.dataDirectory + "/PRINTER.TXT";
    return runInWindow(settings, onlyWithDisplay != 0);
}
