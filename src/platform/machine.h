#pragma once
// The whole PC the program runs on: the in-memory screens, and the keyboard,
// clock, printer and files that a frontend provides.
#include <string>

#include "platform/chart_screen.h"
#include "platform/clock.h"
#include "platform/failure.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/pc_text_screen.h"
#include "platform/printer.h"

namespace quorvale {

enum class DisplayMode { text, chart };

struct Machine {
    Machine(Keyboard& keyboard, Clock& clock) : keyboard(keyboard), clock(clock) {
        clearChart(chart);
        clearScreen(text);
    }
    PcTextScreen text;
    ChartScreen chart;
    DisplayMode mode = DisplayMode::text;
    // False on a display that cannot show 80-column text: the program then ends.
    bool textModeAvailable = true;
    Keyboard& keyboard;
    Clock& clock;
    Printer printer;
    Files files;
    // What the screen shown is and the keys it takes, for a frontend's title
    // bar ("menu: arrows move, Enter runs"). Never part of the screens.
    std::string title;
    // Which times the program shows ("classic times"), which the frontend's
    // title names before the screen's title; empty for none.
    std::string timesTitle;
    // What the error screen showed, for the report at the end of the run.
    FailureLog shownFailures;
};

// The frontend's title for the screen shown: "quorvale", the times title
// in parentheses when there is one, then " - " and the machine's title when
// there is one ("quorvale (classic times) - menu: arrows move, Enter runs").
std::string shownTitle(const Machine& machine);

// 80-column text. Coming back from the chart the screen is reset, which
// clears it. Returns false when the display refuses.
bool setTextMode(Machine& m);
// The 320 x 200 chart screen, cleared.
void setChartMode(Machine& m);

}  // namespace quorvale
