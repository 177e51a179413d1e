#include "forecast/forecast_commands.h"

#include "astronomy/moon_declination.h"
#include "astronomy/zone_number.h"
#include "console/field_editor.h"
#include "console/key_reader.h"
#include "dates/calendar.h"
#include "dates/date_entry.h"
#include "forecast/forecast_chart.h"
#include "forecast/prime_times.h"
#include "core/screen_services.h"

namespace quorvale {

namespace {

Reentry afterDateEntry(DateEntryExit exit) {
    return exit == DateEntryExit::menu ? Reentry::menu : Reentry::restart;
}

// A one-letter answer in a one-column field right after the prompt.
std::string askYesNo(Context& ctx, int row, const char* prompt) {
    moveCursor(ctx.machine.text, row, 20);
    writeText(ctx.machine.text, prompt);
    return editField(ctx, "", 1).text;
}

bool isYes(const std::string& answer) { return answer == "Y" || answer == "y"; }
bool isNo(const std::string& answer) { return answer == "N" || answer == "n"; }

Reentry singleDate(Context& ctx) {
    const DateEntryExit exit = enterDate(ctx);
    if (exit != DateEntryExit::accepted) return afterDateEntry(exit);
    return processDates(ctx);
}

Reentry dateBlock(Context& ctx) {
    WorkingState& st = ctx.state;
    for (;;) {
        st.dateEntryMode = 1;
        const DateEntryExit exit = enterDate(ctx);
        if (exit != DateEntryExit::accepted) return afterDateEntry(exit);
        if (st.blockStartDay <= st.blockEndDay) break;
        showMessage(ctx, "END DATE LESS THAN START DATE");
    }
    st.dateEntryMode = 1;
    st.date = dateFromDayNumber(ctx.calendar, st.blockStartDay);
    return processDates(ctx);
}

}  // namespace

void clearRunFlags(WorkingState& st) {
    st.tableMode = 0;
    st.hardCopy = 0;
    st.headerShown = 0;
    st.dateEntryMode = 0;
}

Reentry runSingleDateChart(Context& ctx) { return singleDate(ctx); }

Reentry runDateBlockChart(Context& ctx) { return dateBlock(ctx); }

Reentry runPrimeTimesTable(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    WorkingState& st = ctx.state;
    for (;;) {
        clearScreen(s);
        updateZoneNumber(st.location.longitude, st.zoneNumber);
        st.tableMode = 1;
        for (;;) {
            const std::string answer = askYesNo(ctx, 10, "Do you want hard copy? (Y/N)-");
            if (isYes(answer)) st.hardCopy = 1;
            if (isNo(answer)) st.hardCopy = 0;
            if (isYes(answer) || isNo(answer)) break;
        }
        bool again = false;
        for (;;) {
            const std::string answer = askYesNo(ctx, 12, "Do you want a block of dates? (Y/N)-");
            if (isYes(answer)) {
                st.dateEntryMode = 1;
                break;
            }
            if (st.keyCode == 3) {  // Up: back to the first question
                again = true;
                break;
            }
            if (isNo(answer)) {
                st.dateEntryMode = 0;
                break;
            }
        }
        if (again) continue;
        if (st.hardCopy == 1) {
            moveCursor(s, 14, 20);
            writeText(s, "Prepare printer-Press any key!");
            if (readKey(ctx).keyCode == ReaderKey::up) continue;
        }
        break;
    }
    clearScreen(s);
    return st.dateEntryMode == 1 ? dateBlock(ctx) : singleDate(ctx);
}

Reentry processDates(Context& ctx) {
    WorkingState& st = ctx.state;
    double day = st.date.dayNumber;
    for (;;) {
        updateZoneNumber(st.location.longitude, st.zoneNumber);
        st.moonOverhead = estimateMoonOverhead(st.date.julianDayNumber, st.date.date.month,
                                               st.location.longitude, st.location.daylightFlag);
        st.moonDeclination = computeMoonDeclination(st.date.daysSince1980, st.location.longitude,
                                                    st.location.daylightFlag);
        if (st.tableMode == 1) {
            writeTableLine(ctx);
        } else {
            const ChartInputs inputs{st.moonOverhead, st.moonDeclination, st.location.latitude,
                                     formatDateLabel(st.date), st.zoneNumber};
            if (showForecastChart(ctx, inputs) == ChartExit::escape) return Reentry::restart;
        }
        day += 1;
        if (!(st.dateEntryMode == 1 && day < st.blockEndDay + 1)) break;
        st.date = dateFromDayNumber(ctx.calendar, day);
    }
    if (st.tableMode == 1) {
        showZoneLabel(ctx, st.zoneNumber, st.moonOverhead.daylightInEffect, st.hardCopy == 1);
        // The job reaches the printer whole, before the program waits.
        if (st.hardCopy == 1) endPrintJob(ctx.machine.printer);
        ctx.machine.keyboard.waitKey();
    }
    return Reentry::restart;
}

void writeTableLine(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    Printer& p = ctx.machine.printer;
    WorkingState& st = ctx.state;
    const PrimeTimes times = computePrimeTimes(st.moonOverhead);
    const bool hardCopy = st.hardCopy == 1;
    if (st.headerShown == 0) {
        clearScreen(s);
        st.headerShown = 1;
        moveCursor(s, 9, 20);
        writeText(s, "    DATE                PRIME TIMES");
        endLine(s);
        moveCursor(s, 11, 1);
        if (hardCopy) {
            printTab(p, 22);
            printText(p, "   DATE                   PRIME TIMES");
            printEndLine(p);
            printEndLine(p);
        }
    }
    const std::string label = formatDateLabel(st.date);
    tabTo(s, 20);
    writeText(s, label);
    tabTo(s, 38);
    writeText(s, "    " + times.earlierText);
    tabTo(s, 51);
    writeText(s, times.laterText);
    endLine(s);
    if (hardCopy) {
        printTab(p, 20);
        printText(p, label);
        printTab(p, 44);
        printText(p, times.earlierText);
        printTab(p, 57);
        printText(p, times.laterText);
        printEndLine(p);
    }
}

}  // namespace quorvale
