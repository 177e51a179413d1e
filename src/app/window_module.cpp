// The module's entry point: the window frontend around the program.
#include "app/window_module.h"

#include "app/run_window.h"

// The C linkage and default visibility keep the name plain and exported, so a loader can look it
// up. accurateTimes must point to a TimesSource, as the cast cannot check it; null leaves the
// setting alone.
extern "C" __attribute__((visibility("default"))) int quorvale_window_main(
    const char* dataDirectory, const char* printer, int onlyWithDisplay, const void* accurateTimes,
    int timesMode) {
    using namespace quorvale;
    ProgramSettings settings = programSettings(dataDirectory, printer);
    if (accurateTimes) settings.accurateTimes = *static_cast<const TimesSource*>(accurateTimes);
    // A negative mode keeps what programSettings chose; 1 means accurate, and other values, such
    // as 0 or 2, mean classic.
    if (timesMode >= 0)
        settings.timesMode = timesMode == 1 ? TimesMode::accurate : TimesMode::classic;
    return runInWindow(settings, onlyWithDisplay != 0);
}
