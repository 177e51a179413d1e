/*
 * Runs the date dialog as two nested loops over the shared working state. The outer loop draws a
 * fresh screen for each date wanted, one or a block's start and then its end; the inner one asks
 * for a date, shows it back and waits for a key to confirm it. The typed text lives in the state,
 * so it survives a rejected or reconsidered date and is cleared only when the outer loop starts
 * again.
 */
#include "dates/date_entry.h"

#include "classic/calendar.h"
#include "console/field_editor.h"
#include "console/key_reader.h"
#include "core/screen_services.h"
#include "dates/date_parse.h"

namespace quorvale {

namespace {

enum class FieldOutcome { parsed, menu, restart };

// Steps 3 to 6 of the dialog: ask until a date parses or the user leaves.
FieldOutcome askForDate(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    WorkingState& st = ctx.state;
    for (;;) {
        moveCursor(s, 8, 30);
        writeText(s, "ENTER DATE (ie-10/6/90)");
        moveCursor(s, 10, 34);
        // A calendar of the calculation's own takes four-digit years: 12/31/2027.
        const bool fullYears = ctx.times.dayOfDate != nullptr;
        // Ten characters hold 12/31/2027, eight hold 12/31/27.
        const FieldResult field = editField(ctx, st.dateText, fullYears ? 10 : 8);
        switch (field.keyCode) {
            case FieldKey::ctrlLeft:
                return FieldOutcome::menu;
            case FieldKey::up:
                continue;  // what was typed this time is dropped
            case FieldKey::esc:
            case FieldKey::home:
                return FieldOutcome::restart;
            default:
                break;  // Enter, Down, End and any other ending key accept
        }
        // Stored before parsing, so that after DATE ERROR the editor is handed the rejected text
        // and not the previous one.
        st.dateText = field.text;
        if (auto parsed = parseDate(ctx.calendar, st.dateText, fullYears ? &ctx.times : nullptr)) {
            st.date = *parsed;
            return FieldOutcome::parsed;
        }
        showMessage(ctx, "DATE ERROR");
    }
}

}  // namespace

// The mode drives the sequence and is changed here: blockStart becomes blockEnd once the start
// date is confirmed. It is not set back on any exit, so a caller has to set it before asking for
// another block.
DateEntryExit enterDate(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    WorkingState& st = ctx.state;
    ctx.machine.title = "date entry: a date (10/6/90) and Enter, Esc or Home restarts";
    for (;;) {
        st.dateText.clear();
        setColour(s, 14, 1);
        clearScreen(s);
        if (st.dateEntryMode != DateEntryMode::oneDate) {
            setColour(s, 26, 0);
            moveCursor(s, 6, 31);
            writeText(s, st.dateEntryMode == DateEntryMode::blockStart ? "Enter Start Date"
                                                                       : "Enter End Date");
            setColour(s, 14, 1);
        }
        for (;;) {
            const FieldOutcome outcome = askForDate(ctx);
            if (outcome == FieldOutcome::menu) return DateEntryExit::menu;
            if (outcome == FieldOutcome::restart) return DateEntryExit::restart;
            moveCursor(s, 13, 30);
            writeText(s, formatDateLabel(st.date));
            moveCursor(s, 15, 15);
            writeText(s, "PRESS <HOME> TO RESTART, ANY OTHER KEY TO PROCEED-");
            const KeyResult key = readKey(ctx);
            // This continues the inner loop, which skips the clearing of dateText.
            if (key.keyCode == ReaderKey::home) continue;  // edit the same date again
            // End accepts the text while the field is being edited, but at this prompt it gives up
            // the command.
            if (key.keyCode == ReaderKey::end) return DateEntryExit::restart;
            break;
        }
        // The day number is taken only after confirmation, because st.date already changes with
        // each date that parses. The end date will overwrite st.date, so the start survives only
        // in blockStartDay.
        if (st.dateEntryMode == DateEntryMode::blockStart) {
            st.blockStartDay = st.date.dayNumber;
            st.dateEntryMode = DateEntryMode::blockEnd;
            continue;
        }
        if (st.dateEntryMode == DateEntryMode::blockEnd) st.blockEndDay = st.date.dayNumber;
        return DateEntryExit::accepted;
    }
}

}  // namespace quorvale
