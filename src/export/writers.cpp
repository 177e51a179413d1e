/*
 * Drives a Writer's function pointers over the finished records, passing each call the same
 * DocumentInfo, which documentInfoFor fills from the request.
 */
#include "export/writers.h"

namespace quorvale::exporting {

DocumentInfo documentInfoFor(const Request& request) {
    DocumentInfo info;
    info.method = request.method;
    info.rows = request.rows;
    info.severalPlaces = request.places.size() > 1;
    info.majorMinutes = request.majorMinutes;
    info.minorMinutes = request.minorMinutes;
    info.seconds = request.seconds;
    for (const RequestPlace& place : request.places) info.placeNames.push_back(place.name);
    info.from = request.from;
    info.to = request.to;
    info.clock = request.clock;
    info.filter = request.filter;
    info.columns = request.columns;
    info.remindMinutes = request.remindMinutes;
    // With no place or several, placeName is left as it was made; placeNames holds the names in
    // either case.
    if (request.places.size() == 1) info.placeName = request.places.front().name;
    return info;
}

void writePlace(std::ostream& out, const Writer& writer, const DocumentInfo& info,
                const PlaceRecord& place, std::size_t index) {
    // The references are borrowed for this call, and held starts empty for each place, so nothing
    // carries over from one place to the next.
    PlaceWriting writing{out, info, place, index, {}};
    writer.placeBegin(writing);
    for (const DayRecord& day : place.days) writer.day(writing, day);
    writer.placeEnd(writing);
}

void writeDocument(std::ostream& out, const Writer& writer, const DocumentInfo& info,
                   const std::vector<PlaceRecord>& places) {
    // begin and end run even when places is empty.
    writer.begin(out, info);
    for (std::size_t i = 0; i < places.size(); ++i) writePlace(out, writer, info, places[i], i);
    writer.end(out, info);
}

}  // namespace quorvale::exporting
