/*
 * Drives the program as a loop of steps, each returning the Reentry the next one starts from.
 * Start-up calls the splash screen, which calls the menu, which runs one command, and the
 * command's result comes back up through all of them. A platform failure that reaches the loop
 * makes the error screen its next step.
 */
#include "shell/program.h"

#include <new>
#include <optional>

#include "core/error_positions.h"
#include "core/screen_services.h"
#include "forecast/forecast_commands.h"
#include "locations/location_editor.h"
#include "locations/location_file.h"
#include "shell/main_menu.h"

namespace quorvale {

// The state is reset before the location is loaded, as the reset would wipe it.
Reentry restartProgram(Context& ctx) {
    ctx.state = WorkingState{};
    discardPrintJob(ctx.machine.printer);
    setupScreen(ctx);
    clearScreen(ctx.machine.text);
    fillCalendarTables(ctx.calendar);
    if (!loadLocation(ctx)) return createLocationFile(ctx);
    return showSplashAndMenu(ctx);
}

Reentry showSplashAndMenu(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    setColour(s, 14, 0);
    clearScreen(s);
    moveCursor(s, 5, 33);
    writeText(s, "WELCOME TO THE");
    moveCursor(s, 7, 25);
    writeText(s, "ORVANDE ASSOCIATES FISHING PROGRAMS");
    moveCursor(s, 11, 29);
    writeText(s, "-: QUORVALE :-");
    moveCursor(s, 14, 31);
    writeText(s, "   VERSION 2.0   ");
    setColour(s, 12, 0);
    moveCursor(s, 18, 24);
    writeText(s, "Active Location is " + ctx.state.location.name);
    return showMenu(ctx);
}

// Clears nothing, so what already stands on the screen, such as the splash text, stays around the
// menu.
Reentry showMenu(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    setColour(s, 10, 0);
    moveCursor(s, 20, 35);
    writeText(s, "--:MENU:--");
    for (const MenuEntry& entry : menuEntries) {
        moveCursor(s, entry.labelRow, entry.labelColumn);
        writeText(s, entry.label);
    }
    return runMainMenu(ctx);
}

Reentry runFrom(Context& ctx, Reentry from) {
    switch (from) {
        case Reentry::restart:
            return restartProgram(ctx);
        case Reentry::splashAndMenu:
            return showSplashAndMenu(ctx);
        case Reentry::menu:
            // The date entry screen left its command for the menu: the next
            // command starts with its run flags at 0.
            clearRunFlags(ctx.state);
            return showMenu(ctx);
        case Reentry::exit:
            break;
    }
    return Reentry::exit;
}

int runProgram(Context& ctx) {
    Reentry next = Reentry::restart;
    // A failure inside the error screen starts the error screen anew.
    std::optional<PlatformFailure> failure;
    try {
        while (next != Reentry::exit) {
            try {
                if (failure) {
                    // Copied and emptied before the error screen runs: left set, it would bring
                    // that screen up again on every pass, and a failure thrown inside must be able
                    // to set it anew.
                    const PlatformFailure shown = *failure;
                    failure.reset();
                    next = showErrorScreen(ctx, shown);
                } else {
                    next = runFrom(ctx, next);
                }
            } catch (const PlatformFailure& f) {
                // The old value of next does no harm here: the error screen's result replaces it
                // before runFrom reads it.
                failure = f;
            } catch (const std::bad_alloc&) {
                failure = PlatformFailure{ErrorCode::outOfMemory, ErrorPosition::memory};
            }
        }
    } catch (const DisplayRefused&) {
        return 1;
    }
    return 0;
}

}  // namespace quorvale
