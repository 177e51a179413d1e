/*
 * Turns a menu choice into dates and passes them to processDates. The chart commands go straight
 * to date entry, while the table command first asks its questions and records the answers as flags
 * in the working state, which the date loop and the table line read later. The flags have to be
 * cleared before a command starts, since the chart commands do not reset them.
 */
#include "forecast/forecast_commands.h"

#include "classic/calendar.h"
#include "console/field_editor.h"
#include "console/key_reader.h"
#include "core/screen_services.h"
#include "dates/date_entry.h"
#include "forecast/date_loop.h"

namespace quorvale {

namespace {

Reentry afterDateEntry(DateEntryExit exit) {
    return exit == DateEntryExit::menu ? Reentry::menu : Reentry::restart;
}

// A one-letter answer in a one-column field right after the prompt.
FieldResult askYesNo(Context& ctx, int row, const char* prompt) {
    moveCursor(ctx.machine.text, row, 20);
    writeText(ctx.machine.text, prompt);
    return editField(ctx, "", 1);
}

bool isYes(const FieldResult& answer) { return answer.text == "Y" || answer.text == "y"; }
bool isNo(const FieldResult& answer) { return answer.text == "N" || answer.text == "n"; }

// Leaves dateEntryMode alone: a blockStart left over would make processDates run on towards an old
// blockEndDay.
Reentry singleDate(Context& ctx) {
    const DateEntryExit exit = enterDate(ctx);
    if (exit != DateEntryExit::accepted) return afterDateEntry(exit);
    return processDates(ctx);
}

Reentry dateBlock(Context& ctx) {
    WorkingState& st = ctx.state;
    for (;;) {
        st.dateEntryMode = DateEntryMode::blockStart;
        const DateEntryExit exit = enterDate(ctx);
        if (exit != DateEntryExit::accepted) return afterDateEntry(exit);
        // Equal days pass and give a block of one date; a reversed pair shows the message and asks
        // for both again.
        if (st.blockStartDay <= st.blockEndDay) break;
        showMessage(ctx, "END DATE LESS THAN START DATE");
    }
    st.dateEntryMode = DateEntryMode::blockStart;
    // processDates takes its first day from st.date, not from blockStartDay.
    if (ctx.times.dateOfDay)
        setDateOfDay(ctx, st.blockStartDay, st.date);
    else
        st.date = dateFromDayNumber(ctx.calendar, st.blockStartDay);
    return processDates(ctx);
}

}  // namespace

// With headerShown false, the next table clears the screen and writes its heading again.
void clearRunFlags(WorkingState& st) {
    st.tableMode = false;
    st.hardCopy = false;
    st.headerShown = false;
    st.dateEntryMode = DateEntryMode::oneDate;
}

Reentry runSingleDateChart(Context& ctx) { return singleDate(ctx); }

Reentry runDateBlockChart(Context& ctx) { return dateBlock(ctx); }

Reentry runPrimeTimesTable(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    WorkingState& st = ctx.state;
    for (;;) {
        clearScreen(s);
        st.tableMode = true;
        ctx.machine.title = "prime times: Y or N and Enter, Up asks again";
        for (;;) {
            const FieldResult answer = askYesNo(ctx, 10, "Do you want hard copy? (Y/N)-");
            // Both answers store the flag, because Up at a later prompt returns here and an
            // earlier Y may now become N. An empty or different answer matches neither test and
            // repeats the question.
            if (isYes(answer)) st.hardCopy = true;
            if (isNo(answer)) st.hardCopy = false;
            if (isYes(answer) || isNo(answer)) break;
        }
        bool again = false;
        for (;;) {
            const FieldResult answer = askYesNo(ctx, 12, "Do you want a block of dates? (Y/N)-");
            if (isYes(answer)) {
                st.dateEntryMode = DateEntryMode::blockStart;
                break;
            }
            if (answer.keyCode == FieldKey::up) {  // back to the first question
                again = true;
                break;
            }
            if (isNo(answer)) {
                st.dateEntryMode = DateEntryMode::oneDate;
                break;
            }
        }
        // The break above leaves only the inner loop; this starts over with a cleared screen and
        // the hard copy question.
        if (again) continue;
        if (st.hardCopy) {
            moveCursor(s, 14, 20);
            writeText(s, "Prepare printer-Press any key!");
            // Up here also goes back to the first question, and the block question then sets the
            // mode afresh.
            if (readKey(ctx).keyCode == ReaderKey::up) continue;
        }
        break;
    }
    clearScreen(s);
    return st.dateEntryMode == DateEntryMode::blockStart ? dateBlock(ctx) : singleDate(ctx);
}

}  // namespace quorvale
