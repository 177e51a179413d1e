#pragma once
// An iCalendar file as RFC 5545 has it: one calendar, named after its place
// when it has one, one event a period (with an alarm before it when asked),
// with a UID that a rerun gives again, times in UTC, text escaped and lines
// folded at 75 octets, so that calendar apps import it.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "export/export_types.h"
#include "export/writers.h"

namespace quorvale::exporting {

void beginIcs(std::ostream& out, const DocumentInfo& info);
void icsPlaceBegin(PlaceWriting& place);
void icsDay(PlaceWriting& place, const DayRecord& day);
void icsPlaceEnd(PlaceWriting& place);
void endIcs(std::ostream& out, const DocumentInfo& info);

// A TEXT value with its backslashes, semicolons, commas and line ends escaped,
// made sound UTF-8 (U+FFFD for bytes that are not) and without the controls
// the calendar forbids (the tab aside).
std::string icsText(std::string_view text);
// One content line, folded: no line longer than 75 octets, a fold never
// inside a UTF-8 sequence, each line ended with CR LF.
std::string icsFolded(std::string_view line);

}  // namespace quorvale::exporting
