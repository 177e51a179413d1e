#pragma once
// Everything the running program works with: the machine, the working state
// that every restart resets, and the two tables that survive it.
#include <string>

#include "core/calendar_types.h"
#include "core/city_table.h"
#include "core/day_times.h"
#include "core/forecast_types.h"
#include "core/location.h"
#include "platform/machine.h"

namespace quorvale {

// Every working value of the running program. A restart is state = WorkingState{}.
struct WorkingState {
    Location location;
    DateInfo date;  // the current date
    // Run flags of the forecast commands (0 or 1).
    float tableMode = 0;
    float hardCopy = 0;
    float headerShown = 0;
    int dateEntryMode = 0;  // 0 one date, 1 the start of a block, 2 its end
    double blockStartDay = 0;
    double blockEndDay = 0;
    std::string dateText;  // the text of the date field
};

struct Context {
    explicit Context(Machine& machine) : machine(machine) {}
    Machine& machine;
    WorkingState state;
    CalendarTables calendar;
    CityTable cities;
    // Where the chart and the table get their times; the program's start
    // sets it (the classic estimate unless told otherwise). A restart keeps it.
    TimesSource times;
};

// Where the program goes on after a screen or command.
enum class Reentry { restart, splashAndMenu, menu, exit };

}  // namespace quorvale
