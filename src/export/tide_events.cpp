// The tides in the export's calendar: an instant event a high or low,
// "High 1.9 ft 14:22", and the calendar's description saying once what the
// tides are and whose.
#include "export/ics_writer.h"
#include "export/local_time_text.h"
#include "export/tides_beside_days.h"
#include "export/tides_in_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

std::string tideCalendarNote(const DocumentInfo& info) {
    if (info.tideStations.empty()) return {};
    std::string text(tidedays::tideNotice());
    for (const std::string& line : info.tideStations) text += "\nTides of " + line;
    return text;
}

void writeTideEvents(std::ostream& out, const PlaceRecord& place, const DayRecord& record,
                     const std::string& stamp, HourClock hours) {
    if (!place.tides || !record.tides) return;
    const tides::TideStation& station = *place.tides->station;
    const TideDocument document = tideDocumentOf(place);
    // The same extreme gives the same UID on every run: the instant, the
    // station and the place.
    std::string id = station.id;
    for (char& c : id)
        if (c == '/' || c == '@') c = '-';
    const std::string where =
        fixedText(place.latitudeDeg, 4) + "_" + fixedText(place.longitudeDeg, 4) + "@quorvale";
    const std::string description =
        icsText(station.name + " (" + station.id + "), " + station.source +
                ". An astronomical prediction, not for navigation.");
    const std::string geo =
        fixedText(station.latitudeDeg, 6) + ";" + fixedText(station.longitudeDeg, 6);
    for (const tides::TideExtreme& extreme : record.tides->day.extremes) {
        const double at = static_cast<double>(extreme.at);
        const LocalClock clock = localClockAt(*place.zone, at);
        out << icsFolded("BEGIN:VEVENT");
        out << icsFolded("UID:" +
                         icsText("tide-" + utcStampExactText(at) + "-" + id + "-" + where));
        out << icsFolded("DTSTAMP:" + stamp);
        // An instant: with no end, the event ends where it starts.
        out << icsFolded("DTSTART:" + utcStampExactText(at));
        out << icsFolded("SUMMARY:" + icsText(std::string(extreme.high ? "High " : "Low ") +
                                              tideHeightText(document, extreme.heightM) + " " +
                                              clockText(clock, hours)));
        out << icsFolded("DESCRIPTION:" + description);
        out << icsFolded("LOCATION:" + icsText(place.name));
        out << icsFolded("GEO:" + geo);
        out << icsFolded("TRANSP:TRANSPARENT");
        out << icsFolded("END:VEVENT");
    }
}

}  // namespace quorvale::exporting
