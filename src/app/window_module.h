#pragma once
// The window frontend lives in a module of its own (quorvale-window.so),
// linked with SDL2 and holding its own copy of the program, so that a start
// in a terminal or headless loads none of SDL's libraries. The program opens
// the module only when the window is wanted and calls its one C entry point.
#include <cstdlib>

extern "C" {

// Runs the program in a window with the given data directory and printer
// as the user named it ("|COMMAND" or a spool file; empty for the data
// directory's own spool file). With onlyWithDisplay set, nothing is run and
// quorvaleWindowNoDisplay is returned when no window can be opened there;
// otherwise the result is the program's exit status (1 when the window could
// not be opened, said on standard error).
// accurateTimes is the program's own TimesSource of the engine's times (or
// null for none), which the module's copy calls back into; timesMode is -1
// for the mode SETTINGS.DAT holds, 0 classic, 1 accurate.
typedef int QuorvaleWindowEntry(const char* dataDirectory, const char* printer, int onlyWithDisplay,
                                const void* accurateTimes, int timesMode);

// The module's only exported symbol.
QuorvaleWindowEntry quorvale_window_main;
}

namespace quorvale {

inline constexpr const char* windowEntryName = "quorvale_window_main";
inline constexpr const char* windowModuleName = "quorvale-window.so";
inline constexpr int quorvaleWindowNoDisplay = -1;

// An environment variable that is set and not empty.
inline bool environmentNames(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}
// A display for a window is named: DISPLAY or WAYLAND_DISPLAY.
inline bool displayNamed() {
    return environmentNames("DISPLAY") || environmentNames("WAYLAND_DISPLAY");
}

}  // namespace quorvale
