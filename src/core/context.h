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

// Which dates the date entry screen asks for: one date, or a block's start
// and then its end. A block runs with the mode back at its start.
enum class DateEntryMode { oneDate, blockStart, blockEnd };

// Every working value of the running program. A restart is state = WorkingState{}.
struct WorkingState {
    Location location;
    DateInfo date;  // the current date
    // Run flags of the forecast commands.
    bool tableMode = false;    // a table rather than charts
    bool hardCopy = false;     // the table goes to the printer too
    bool headerShown = false;  // the table's heading is written
    DateEntryMode dateEntryMode = DateEntryMode::oneDate;
    double blockStartDay = 0;
    double blockEndDay = 0;
    std::string dateText;  // the text of the date field
};

// Which calculation the chart and the table use: the classic estimate or
// the engine's times on the location's own clock.
enum class TimesMode { classic, accurate };

// The two calculations the menu's times key chooses between.
struct TimesChoice {
    TimesMode mode = TimesMode::classic;
    TimesSource classic;
    TimesSource accurate;  // day null: the program was started without it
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
    // What the menu's times key switches between and where times stands;
    // kept across restarts like times.
    TimesChoice choice;
};

// Where the program goes on after a screen or command.
enum class Reentry { restart, splashAndMenu, menu, exit };

}  // namespace quorvale
