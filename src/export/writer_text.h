#pragma once
// Names and small texts that several writers share, so that a period is
// called the same in the table, the CSV, the JSON and the calendar.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "events/local_days.h"
#include "export/export_types.h"

namespace quorvale::exporting {

std::string_view eventName(events::EventKind kind);       // "moon overhead", "sunrise", ...
std::string_view eventKey(events::EventKind kind);        // "moon_overhead", "sunrise", ...
std::string_view periodKindName(PeriodKind kind);         // "major", "minor"
std::string_view phaseEventName(events::PhaseKind kind);  // "new moon", "first quarter", ...
std::string_view methodName(Method method);               // "accurate", "classic"
std::string_view allDayName(events::AllDay allDay);       // "", "up", "down"
std::string periodSummary(const Period& period);          // "Major period: moon overhead"

// Sunrise and sunset: the events the sun's bump of the rating and the
// night's shading follow.
bool isSunriseOrSunset(events::EventKind kind);

// The instants of the day's events of one kind, in time order.
std::vector<events::UtSeconds> timesOf(const events::LocalDay& day, events::EventKind kind);

// The characters of a UTF-8 text, not its bytes: "São Paulo" is 9, so that
// columns of names line up.
std::size_t characterCount(std::string_view text);

// A number with a fixed count of decimals: "41.8500" (as printf's %.*f,
// but never "-0.0000"); the second writes it onto the end of text.
std::string fixedText(double value, int decimals);
void appendFixedText(std::string& text, double value, int decimals);

// Outside text (a place's name as given) made sound for every format: each
// sequence that is not UTF-8 becomes U+FFFD, so that no output carries
// broken bytes.
std::string wellFormedUtf8(std::string_view text);
// Whether the text is well-formed UTF-8 as it is.
bool isWellFormedUtf8(std::string_view text);

// Whether a character of a UTF-8 text is a control (C0, DEL or C1) that a
// format which forbids them drops: the byte at text[at] and its sequence.
bool isControlAt(std::string_view text, std::size_t at);
// The text without its controls (isControlAt), for a format read by people.
std::string withoutControls(std::string_view text);

}  // namespace quorvale::exporting
