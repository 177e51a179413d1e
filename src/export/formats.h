#pragma once
// The formats of the export, each with its names and its writer: the one
// table the command line, the guess from a file's extension and any other
// front end read. A format's name is written here and nowhere else.
#include <span>
#include <string>
#include <string_view>

#include "export/export_types.h"
#include "export/writers.h"

namespace quorvale::exporting {

struct FormatEntry {
    Format format;
    std::string_view name;   // the word that asks for it: "csv"
    std::string_view title;  // its name in a sentence: "CSV"
    std::string_view
        extensions[2];             // file name endings that mean it, without the dot; may be empty
    std::string_view contentType;  // the media type of its document, with its charset
    Writer writer;
};

// Every format, in the order the help lists them.
std::span<const FormatEntry> formatTable();

// The entry of a format; every format has one.
const FormatEntry& formatEntry(Format format);

// The format a word names exactly ("csv"); null for any other word.
const FormatEntry* formatNamed(std::string_view name);

// The format a file's name ends in (".csv", ".HTM"; the ending after the last
// dot of the last path part, in any case); null when no format has it.
const FormatEntry* formatOfFileName(std::string_view path);

// "table, csv, json, ics or html" (the names) or, with titles, "a table, CSV,
// JSON, iCalendar or HTML" as the help says it; lastJoin joins the last two.
std::string formatNames(std::string_view lastJoin = " or ");
std::string formatTitles(std::string_view lastJoin = " or ");

}  // namespace quorvale::exporting
