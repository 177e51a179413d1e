/*
 * Keeps the export formats in one constant table and answers lookups from it: by enum value, by
 * the word a user types or by a file's ending. Each row also carries its five writer functions, so
 * whoever finds a row can write that format at once. The pointers and references handed out point
 * into the table and stay valid for the whole run.
 */
#include "export/formats.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "export/csv_writer.h"
#include "export/html_writer.h"
#include "export/ics_writer.h"
#include "export/json_writer.h"
#include "export/table_writer.h"

namespace quorvale::exporting {

namespace {

// The row order is the order formatNames and formatTitles print. An unused extension slot stays an
// empty view.
constexpr std::array<FormatEntry, 5> formats{{
    {Format::table,
     "table",
     "a table",
     {},
     "text/plain; charset=utf-8",
     Writer{beginTable, tablePlaceBegin, tableDay, tablePlaceEnd, endTable}},
    {Format::csv,
     "csv",
     "CSV",
     {"csv"},
     "text/csv; charset=utf-8",
     Writer{beginCsv, csvPlaceBegin, csvDay, csvPlaceEnd, endCsv}},
    {Format::json,
     "json",
     "JSON",
     {"json"},
     "application/json",
     Writer{beginJson, jsonPlaceBegin, jsonDay, jsonPlaceEnd, endJson}},
    {Format::ics,
     "ics",
     "iCalendar",
     {"ics"},
     "text/calendar; charset=utf-8",
     Writer{beginIcs, icsPlaceBegin, icsDay, icsPlaceEnd, endIcs}},
    {Format::html,
     "html",
     "HTML",
     {"html", "htm"},
     "text/html; charset=utf-8",
     Writer{beginHtml, htmlPlaceBegin, htmlDay, htmlPlaceEnd, endHtml}},
}};

std::string joined(std::string_view FormatEntry::*part, std::string_view lastJoin) {
    std::string text;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        // With five rows, i = 1 to 3 put a comma first and i = 4 puts lastJoin.
        if (i > 0) text += i + 1 == formats.size() ? lastJoin : std::string_view(", ");
        text += formats[i].*part;
    }
    return text;
}

}  // namespace

std::span<const FormatEntry> formatTable() { return formats; }

const FormatEntry& formatEntry(Format format) {
    // The result is dereferenced unchecked, so each Format value needs a row.
    return *std::find_if(formats.begin(), formats.end(),
                         [format](const FormatEntry& entry) { return entry.format == format; });
}

const FormatEntry* formatNamed(std::string_view name) {
    for (const FormatEntry& entry : formats)
        if (entry.name == name) return &entry;
    return nullptr;
}

const FormatEntry* formatOfFileName(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    // A slash after the last dot means the dot belongs to a folder: out.d/days has no ending.
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return nullptr;
    std::string extension(path.substr(dot + 1));
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The test for empty keeps a path that ends in a dot from matching an unused slot.
    for (const FormatEntry& entry : formats)
        for (std::string_view known : entry.extensions)
            if (!known.empty() && known == extension) return &entry;
    return nullptr;
}

std::string formatNames(std::string_view lastJoin) { return joined(&FormatEntry::name, lastJoin); }

std::string formatTitles(std::string_view lastJoin) {
    return joined(&FormatEntry::title, lastJoin);
}

}  // namespace quorvale::exporting
