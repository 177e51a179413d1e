#include "locations/location_editor.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "console/key_reader.h"
#include "core/float_rules.h"
#include "core/number_text.h"
#include "core/screen_services.h"
#include "locations/location_file.h"
#include "platform/failure.h"

namespace quorvale {

namespace {

constexpr int labelColumn = 10;
constexpr int fieldColumn = labelColumn + 26;

// Where the form goes next. The four fields come first, in their order on the
// screen, so that a field's step is also its index in the tables below.
enum class Step { name, latitude, longitude, daylight, confirmation, filing, abandon };

struct FormField {
    int row;
    const char* label;
    int length;
};

// The blanks after the latitude and longitude labels reach columns 42 and 41;
// each field is cleared whole before it is drawn again.
constexpr std::array<FormField, 4> formFields{{
    {8, "Location Name......", 24},
    {10, "Enter Latitude......             ", 6},
    {12, "Enter Longitude.....            ", 8},
    {14, "Observe Daylight Time?", 3},
}};

using enum Step;

// The next step after each field, by the field editor's key in force: the
// key that ended the field, or, for a field ended by a key without a code of
// its own (PgUp, PgDn, a function key), the key in force before it.
constexpr std::array<std::array<Step, 4>, 8> movesAfterField{{
    {latitude, longitude, daylight, confirmation},  // 0: no code of its own after "E" or "N"
    {latitude, longitude, daylight, confirmation},  // 1 Enter
    {name, latitude, longitude, daylight},          // 2 Ctrl+Left, Ctrl+B
    {name, name, latitude, longitude},              // 3 Up
    {latitude, longitude, daylight, confirmation},  // 4 Down
    {filing, filing, filing, filing},               // 5 End, Ctrl+N
    {abandon, abandon, abandon, abandon},           // 6 Esc
    {name, name, name, name},                       // 7 Home, Ctrl+K
}};

constexpr const char* latitudeMessage = "Latitude Incorrect for Continental United States";
constexpr const char* longitudeMessage = "Longitude Incorrect for Continental United States";
constexpr const char* conversionMessage =
    "Longitude converted to Negative Value for Continental United States";
// In accurate times any place on Earth, east positive.
constexpr const char* worldLatitudeMessage = "Latitude Incorrect: -90 (south) to 90 (north)";
constexpr const char* worldLongitudeMessage = "Longitude Incorrect: -180 (west) to 180 (east)";

bool anywhereOnEarth(const Context& ctx) { return ctx.choice.mode == TimesMode::accurate; }

const char* latitudeMessageFor(const Context& ctx) {
    return anywhereOnEarth(ctx) ? worldLatitudeMessage : latitudeMessage;
}

const char* longitudeMessageFor(const Context& ctx) {
    return anywhereOnEarth(ctx) ? worldLongitudeMessage : longitudeMessage;
}

void writeAt(PcTextScreen& s, int row, int column, std::string_view text) {
    moveCursor(s, row, column);
    writeText(s, text);
}

void showLargeCursor(PcTextScreen& s) {
    showCursor(s, true);
    setCursorShape(s, CursorShape::large);
}

// "Edit Current Data or Enter New Location?": true to go on to the form,
// false when the question is declined.
bool askEditOrNew(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    ctx.machine.title = "location: E edits it, N enters a new one, End returns";
    for (;;) {
        setColour(s, 14, 1);
        setupScreen(ctx);
        clearScreen(s);
        moveCursor(s, 12, 2);
        showLargeCursor(s);
        writeText(s, "*=*=*=*=   Edit Current Data or Enter New Location? <");
        setColour(s, 12, 1);
        writeText(s, "E");
        setColour(s, 14, 1);
        writeText(s, ">dit or <");
        setColour(s, 12, 1);
        writeText(s, "N");
        setColour(s, 14, 1);
        writeText(s, ">ew  =*=*=*=*");

        const KeyResult key = readKey(ctx);
        switch (key.keyCode) {
            case ReaderKey::left:
            case ReaderKey::up:
            case ReaderKey::end:
            case ReaderKey::right:
                return false;
            case ReaderKey::other:
                if (key.keyText == "N" || key.keyText == "n") {
                    ctx.state.location = Location{"", 0, 0, "N", "???"};
                    return true;
                }
                if (key.keyText == "E" || key.keyText == "e") return true;
                break;
            default:
                break;  // Enter, Down and Home ask again
        }
    }
}

// A number's whole text when it fits the field, so that the field shows the
// value it holds; a longer one is cut short (to 5 characters for the
// latitude, 6 for the longitude).
std::string numberStartingText(float value, int length, int cut) {
    const std::string text = numberToText(value);
    if (static_cast<int>(text.size()) <= length) return text;
    return text.substr(0, cut);
}

std::string startingText(const Location& l, Step field) {
    const int length = formFields[static_cast<int>(field)].length;
    switch (field) {
        case name:
            return l.name;
        case latitude:
            return numberStartingText(l.latitude, length, 5);
        case longitude:
            return numberStartingText(l.longitude, length, 6);
        default:
            return l.daylightText;
    }
}

// Only the number fields show a zero as an empty field; the name and the
// daylight answer show as they are held, " 0" too.
bool isNumberField(Step field) { return field == latitude || field == longitude; }

// Whether a field was left as it started: the starting text itself (the
// first key ended the field), or what the field showed of it. Such a field
// keeps its value as it was, a long name whole and a number as read.
bool leftUnchanged(Step field, const std::string& edited, const std::string& start, int length) {
    if (edited == start) return true;
    const bool shownEmpty = isNumberField(field) && start == " 0";
    return edited == (shownEmpty ? std::string() : start.substr(0, length));
}

// The form's reading of a daylight answer: observed when it begins with "Y"
// or "y". Any other answer is kept as "No".
bool answersYes(std::string_view text) {
    return !text.empty() && (text[0] == 'Y' || text[0] == 'y');
}

// Whether the daylight field may hold a text: an answer kept as typed must be
// one that LOCFILE.DAT keeps as it is (the file cannot hold a comma and a
// quotation mark in one answer). Any other answer is filed as "No".
bool daylightAnswerFileable(std::string_view text) {
    return !answersYes(text) || keepsDaylightText(text);
}

// An answer decided: none at all reads as any answer not beginning with "Y"
// ("No", flag "N"). A flag that is neither "Y" nor "N", from a file written
// by hand, takes the one the form gives the answer it is kept with.
void settleDaylightAnswer(Location& l) {
    if (l.daylightText.empty()) {
        l.daylightText = "No";
        l.daylightFlag = "N";
    } else if (l.daylightFlag != "Y" && l.daylightFlag != "N") {
        l.daylightFlag = answersYes(l.daylightText) ? "Y" : "N";
    }
}

// A coordinate as typed. A number too large for a float (1E99) is a typing
// mistake like any other value out of range, not a failure of the program:
// empty, and the record keeps the value it had, so no infinity is ever stored.
std::optional<float> typedCoordinate(const std::string& text) {
    try {
        return textToNumber(text);
    } catch (const PlatformFailure& failure) {
        if (failure.errorCode != ErrorCode::overflow) throw;
        return std::nullopt;
    }
}

// The form's checks on the coordinates the record holds. False, with the
// message shown, when the field must be asked again.
bool latitudeAccepted(Context& ctx) {
    const float lat = ctx.state.location.latitude;
    if (anywhereOnEarth(ctx)) {
        if (lat >= -90 && lat <= 90) return true;
        showMessage(ctx, worldLatitudeMessage);
        return false;
    }
    if (lat > 50 || lat < 20) {
        showMessage(ctx, latitudeMessage);
        return false;
    }
    return true;
}

bool longitudeAccepted(Context& ctx) {
    float& lon = ctx.state.location.longitude;
    if (anywhereOnEarth(ctx)) {
        if (lon >= -180 && lon <= 180) return true;
        showMessage(ctx, worldLongitudeMessage);
        return false;
    }
    const double magnitude = std::fabs(static_cast<double>(lon));
    if (magnitude > 125 || magnitude < 60) {
        showMessage(ctx, longitudeMessage);
        return false;
    }
    // Users in the United States often type the longitude as it is spoken,
    // without the sign of west; the field comes again showing the negative value.
    if (lon > 0) {
        showMessage(ctx, conversionMessage);
        lon = storeFloat(-static_cast<double>(lon));
        return false;
    }
    return true;
}

// Takes a typed coordinate into the record; a number too large is shown the
// range message and stores nothing.
bool coordinateTaken(Context& ctx, const std::string& text, float& value, const char* message) {
    const std::optional<float> typed = typedCoordinate(text);
    if (!typed) {
        showMessage(ctx, message);
        return false;
    }
    value = *typed;
    return true;
}

// Stores the edited text of a field into the active location; a field left
// unchanged keeps its value. False when the value is out of range and the
// field must be asked again; no key leaves the field, Esc included, until the
// value is in range.
bool storeField(Context& ctx, Step field, const std::string& text, bool changed) {
    Location& l = ctx.state.location;
    switch (field) {
        case name:
            if (changed) l.name = text;
            return true;
        case latitude:
            if (changed && !coordinateTaken(ctx, text, l.latitude, latitudeMessageFor(ctx)))
                return false;
            return latitudeAccepted(ctx);
        case longitude:
            if (changed && !coordinateTaken(ctx, text, l.longitude, longitudeMessageFor(ctx)))
                return false;
            return longitudeAccepted(ctx);
        default:
            if (changed) {
                const bool yes = answersYes(text);
                l.daylightText = yes ? text : "No";
                l.daylightFlag = yes ? "Y" : "N";
            }
            // Passed through, "???" stays "???" and the flag as it was, unless
            // there is no answer or the flag is neither "Y" nor "N".
            settleDaylightAnswer(l);
            // The field shows over its whole width what is kept.
            const FormField& f = formFields[static_cast<int>(daylight)];
            std::string shown = l.daylightText.substr(0, static_cast<std::size_t>(f.length));
            shown.resize(static_cast<std::size_t>(f.length), ' ');
            writeAt(ctx.machine.text, f.row, fieldColumn, shown);
            return true;
    }
}

// One visit to a field: its label, the field cleared, the editing, the store
// and check.
Step visitField(Context& ctx, Step field, FieldKey& inForce) {
    const FormField& f = formFields[static_cast<int>(field)];
    PcTextScreen& s = ctx.machine.text;
    writeAt(s, f.row, labelColumn, f.label);
    writeAt(s, f.row, fieldColumn, std::string(f.length, ' '));
    const std::string start = startingText(ctx.state.location, field);
    FieldRules rules;
    rules.zeroShowsEmpty = isNumberField(field);
    if (field == daylight) {
        // The daylight answer not yet given gives way to the first typed character.
        if (start == "???") rules.initial = InitialText::placeholder;
        rules.accepts = daylightAnswerFileable;
    }
    const FieldResult edited = editLocationField(ctx, f.row, start, f.length, rules);
    // PgUp, PgDn and the function keys end a field without a code of their
    // own: the key before stays in force and decides the move.
    if (edited.keyCode != FieldKey::other) inForce = edited.keyCode;
    if (!storeField(ctx, field, edited.text, !leftUnchanged(field, edited.text, start, f.length)))
        return field;
    return movesAfterField[static_cast<std::size_t>(inForce)][static_cast<std::size_t>(field)];
}

// Filing takes only coordinates that pass the form's checks: otherwise the
// first field that fails comes again, with its message.
Step fieldToCorrect(Context& ctx) {
    if (!latitudeAccepted(ctx)) return latitude;
    if (!longitudeAccepted(ctx)) return longitude;
    return filing;
}

// End (or Esc) files, Home starts again from the name with Home in force.
Step confirm(Context& ctx, FieldKey& inForce) {
    for (;;) {
        writeAt(ctx.machine.text, 18, labelColumn, "PRESS <END> IF OKAY, <HOME> TO RESTART-");
        ReaderKey code = ReaderKey::other;
        while (code == ReaderKey::other) code = readKey(ctx).keyCode;
        // Esc reaches the key reader as its End code: it files too.
        if (code == ReaderKey::end) {
            inForce = FieldKey::end;
            return filing;
        }
        if (code == ReaderKey::home) {
            inForce = FieldKey::home;
            return name;
        }
    }
}

void fileScreen(Context& ctx) {
    // Filed before the daylight field was reached, the answer is decided too.
    settleDaylightAnswer(ctx.state.location);
    saveLocation(ctx);
    PcTextScreen& s = ctx.machine.text;
    setColour(s, 3, 1);
    writeAt(s, 22, 16, std::string(48, ' '));
    // In accurate times the place the coordinates resolve to, so that a
    // wrong sign (a hemisphere) shows before the forecasts use it.
    const TimesSource& times = ctx.times;
    if (!anywhereOnEarth(ctx) || !times.placeOf) return;
    const std::string_view place = times.placeOf(times.self, ctx.state.location);
    writeAt(s, 18, labelColumn, std::string(60, ' '));
    writeAt(s, 18, labelColumn, "Filed. The coordinates are near:");
    writeAt(s, 20, labelColumn, std::string(place.substr(0, 70)));
    writeAt(s, 22, 16, "*=*=*=*=*=*=*=   PRESS ANY KEY   =*=*=*=*=*=*=*=");
    ctx.machine.title = "location filed: any key returns";
    readKey(ctx);
}

Reentry runForm(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    setupScreen(ctx);
    clearScreen(s);  // still yellow on blue from the question
    ctx.machine.title = "location form: Enter next field, End files";
    moveCursor(s, 22, 16);
    showLargeCursor(s);
    writeText(s, "*=*=*=*=   PRESS <END> TO FILE SCREEN   =*=*=*=*");
    writeAt(s, 6, 25, "Creating Location Data File");

    Step step = name;
    // The key in force when the first field starts: the answer to the
    // question before the form, which has no code of the field editor's.
    FieldKey inForce = FieldKey::other;
    for (;;) {
        switch (step) {
            case confirmation:
                step = confirm(ctx, inForce);
                break;
            case filing:
                step = fieldToCorrect(ctx);
                if (step != filing) break;
                fileScreen(ctx);
                return Reentry::restart;
            case abandon:
                return Reentry::restart;
            default:
                step = visitField(ctx, step, inForce);
                break;
        }
    }
}

}  // namespace

FieldResult editLocationField(Context& ctx, int row, std::string_view startingText, int length,
                              FieldRules rules) {
    PcTextScreen& s = ctx.machine.text;
    moveCursor(s, row, fieldColumn);
    showLargeCursor(s);
    return editField(ctx, startingText, length, rules);
}

Reentry runLocationEditor(Context& ctx) {
    if (!askEditOrNew(ctx)) return Reentry::splashAndMenu;
    return runForm(ctx);
}

Reentry createLocationFile(Context& ctx) { return runLocationEditor(ctx); }

}  // namespace quorvale
