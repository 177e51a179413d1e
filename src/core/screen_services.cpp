/*
 * Puts the display into 80-column text, blinks messages on row 25 and turns a platform failure
 * into a restart. The pauses run on the machine's clock inside the call, so the calling screen is
 * held until all three blinks are over. The error screen also goes through setupScreen, so a
 * display that refuses text mode leaves it by DisplayRefused instead of a restart.
 */
#include "core/screen_services.h"

#include <string>

#include "core/float_rules.h"
#include "core/number_text.h"

namespace quorvale {

void setupScreen(Context& ctx) {
    if (!setTextMode(ctx.machine)) throw DisplayRefused{};
}

// A 10-character text gives column 35; 23 characters give 28.5, which goes to the even column 28.
int messageColumn(std::size_t length) {
    return static_cast<int>(roundHalfEven((80.0 - static_cast<double>(length)) / 2.0));
}

void showMessage(Context& ctx, std::string_view text) {
    PcTextScreen& s = ctx.machine.text;
    const int column = messageColumn(text.size());
    const std::string blanks(text.size() + 1, ' ');
    for (int i = 0; i < 3; ++i) {
        moveCursor(s, 25, column);
        setColour(s, 12, 0);
        writeText(s, text);
        ctx.machine.clock.pause(1000);
        moveCursor(s, 25, column);
        setColour(s, 14, 1);
        writeText(s, blanks);
        ctx.machine.clock.pause(250);
    }
}

Reentry showErrorScreen(Context& ctx, const PlatformFailure& failure) {
    Machine& m = ctx.machine;
    if (m.mode == DisplayMode::chart)
        clearChart(m.chart);
    else
        clearScreen(m.text);
    const PlatformFailure shown = failure;
    noteFailure(m.shownFailures, shown);
    discardPrintJob(m.printer);
    setColour(m.text, 14, 1);
    setBorder(m.text, 0);
    setupScreen(ctx);
    // printNumber puts a blank on both sides of a positive number, so codes 53 and 610 give
    // "ERROR-  53  IN LINE  610 ".
    const std::string line =
        "ERROR- " + printNumber(shown.errorCode) + " IN LINE " + printNumber(shown.errorPosition);
    for (int i = 0; i < 3; ++i) {
        moveCursor(m.text, 25, 25);
        showCursor(m.text, false);
        writeText(m.text, line);
        m.clock.pause(1000);
        clearScreen(m.text);
        m.clock.pause(250);
    }
    setColour(m.text, 7, 1);
    setBorder(m.text, 0);
    clearScreen(m.text);
    return Reentry::restart;
}

}  // namespace quorvale
