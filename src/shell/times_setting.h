#pragma once
// SETTINGS.DAT in the data directory: which calculation the chart and the
// table use, kept across runs. LOCFILE.DAT never holds it.
#include "core/context.h"
#include "platform/files.h"

namespace quorvale {

inline constexpr const char* settingsFileName = "SETTINGS.DAT";
// Far above the one line the file holds.
inline constexpr std::size_t settingsFileLimit = 4096;

// The mode the file names: accurate for a first line "TIMES=ACCURATE" (any
// case, blanks around it ignored), classic for anything else: no file, an
// empty or longer file, a link, a directory, a FIFO, a read that fails. Never
// throws; opens nothing that could block, and nothing through a link.
TimesMode readTimesSetting(Files& files);

// Writes the file for mode, whole or not at all, under the data directory's
// exclusive lock, never through a link someone else planted. False when it
// could not be written (the mode then holds for this run only).
bool saveTimesSetting(Files& files, TimesMode mode);

// The choice in force: times set to mode's source, or the classic one when
// there is no accurate source.
void chooseTimes(Context& ctx, TimesMode mode);

// Whether the classic rules serve the location: latitude 20 to 50 north,
// longitude 60 to 125 west, as the location form checks them.
bool classicServes(const Location& location);

// Sets the frontend's times title for the choice in force and the active
// location: "classic times", "accurate times", or in classic mode for a
// location the classic rules do not serve a title that says the accurate
// times serve it.
void nameTimes(Context& ctx);

// The menu's times key: the other mode chosen, saved and named. Nothing
// when the program has no accurate source.
void switchTimes(Context& ctx);

}  // namespace quorvale
