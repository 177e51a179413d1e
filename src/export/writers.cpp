/*
 * Maps a format to a set of three free functions and drives such a set over records already in
 * memory. The functions share no state through Writer, so the stream, the document's facts and the
 * index are passed to them as arguments.
 */
#include "export/writers.h"

#include "export/csv_writer.h"
#include "export/html_writer.h"
#include "export/ics_writer.h"
#include "export/json_writer.h"
#include "export/table_writer.h"

namespace quorvale::exporting {

std::optional<Writer> writerFor(Format format) {
    switch (format) {
        case Format::table:
            return Writer{beginTable, writeTablePlace, endTable};
        case Format::csv:
            return Writer{beginCsv, writeCsvPlace, endCsv};
        case Format::json:
            return Writer{beginJson, writeJsonPlace, endJson};
        case Format::ics:
            return Writer{beginIcs, writeIcsPlace, endIcs};
        case Format::html:
            return Writer{beginHtml, writeHtmlPlace, endHtml};
    }
    // A format with no case above gives an empty optional, so the result must be tested before its
    // function pointers are used.
    return std::nullopt;
}

DocumentInfo documentInfoFor(const Request& request) {
    DocumentInfo info;
    info.method = request.method;
    info.rows = request.rows;
    info.severalPlaces = request.places.size() > 1;
    info.majorMinutes = request.majorMinutes;
    info.minorMinutes = request.minorMinutes;
    return info;
}

void writeDocument(std::ostream& out, const Writer& writer, const DocumentInfo& info,
                   const std::vector<PlaceRecord>& places) {
    writer.begin(out, info);
    // With an empty list, begin and end still run.
    for (std::size_t i = 0; i < places.size(); ++i) writer.place(out, info, places[i], i);
    writer.end(out, info);
}

}  // namespace quorvale::exporting
