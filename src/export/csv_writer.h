#pragma once
// CSV as RFC 4180 has it: a header row, CR LF line ends, a field quoted
// when it holds a comma, a quote or a line end, UTF-8. Times are local ISO
// 8601 with their UTC offset, empty where the event does not happen.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

#include "export/export_types.h"
#include "export/writers.h"

namespace quorvale::exporting {

void beginCsv(std::ostream& out, const DocumentInfo& info);
void csvPlaceBegin(PlaceWriting& place);
void csvDay(PlaceWriting& place, const DayRecord& day);
void csvPlaceEnd(PlaceWriting& place);
void endCsv(std::ostream& out, const DocumentInfo& info);

// The field as it goes into a row: quoted, with its quotes doubled, when it
// needs to be.
std::string csvField(std::string_view text);
// The same field written onto the end of text.
void appendCsvField(std::string& text, std::string_view field);

// A text cell from outside (a place's name) that a spreadsheet would read as
// a formula (it starts with =, +, -, @, a tab or a carriage return) with a
// ' before it; numbers and times are never given to it.
std::string csvText(std::string_view text);

}  // namespace quorvale::exporting
