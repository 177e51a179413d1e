// The tides as a calendar: one short event an extreme, "High 1.9 ft 14:22"
// at its instant; the calendar's description says once what the tides are
// and whose.
#include "export/ics_writer.h"
#include "export/local_time_text.h"
#include "export/tide_writers.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

namespace {

void line(std::ostream& out, std::string_view text) { out << icsFolded(text); }

// The same extreme gives the same UID on every run: its station and instant.
std::string uidOf(const tides::TideStation& station, const tides::TideExtreme& extreme) {
    std::string id = station.id;
    for (char& c : id)
        if (c == '/' || c == '@') c = '-';
    return "tide-" + utcStampExactText(static_cast<double>(extreme.at)) + "-" + id + "@quorvale";
}

}  // namespace

void writeTideIcs(std::ostream& out, const TideDocument& document) {
    const tides::TideStation& station = *document.station;
    line(out, "BEGIN:VCALENDAR");
    line(out, "VERSION:2.0");
    line(out, "PRODID:-//quorvale//quorvale " + document.programVersion + "//EN");
    line(out, "CALSCALE:GREGORIAN");
    line(out, "METHOD:PUBLISH");
    line(out, "X-WR-CALNAME:" + icsText("Tides at " + document.placeName));
    line(out, "X-WR-CALDESC:" + icsText(std::string(tidedays::tideNotice()) +
                                        "\nStation: " + tideStationLine(document) + ".\n" +
                                        tideSourceLine(document)));
    const std::string stamp = utcStampExactText(document.stamp);
    const std::string geo =
        fixedText(station.latitudeDeg, 6) + ";" + fixedText(station.longitudeDeg, 6);
    const std::string description =
        icsText(station.name + " (" + station.id + "), " + station.source +
                ". An astronomical prediction, not for navigation.");
    for (const tidedays::TideDay& day : document.days) {
        for (const tides::TideExtreme& extreme : day.extremes) {
            const double at = static_cast<double>(extreme.at);
            const LocalClock clock = localClockAt(*document.zone, at);
            line(out, "BEGIN:VEVENT");
            line(out, "UID:" + icsText(uidOf(station, extreme)));
            line(out, "DTSTAMP:" + stamp);
            // An instant: with no end, the event ends where it starts.
            line(out, "DTSTART:" + utcStampExactText(at));
            line(out, "SUMMARY:" + icsText(std::string(extreme.high ? "High " : "Low ") +
                                           tideHeightText(document, extreme.heightM) + " " +
                                           clockText(clock)));
            line(out, "DESCRIPTION:" + description);
            line(out, "LOCATION:" + icsText(station.name));
            line(out, "GEO:" + geo);
            line(out, "TRANSP:TRANSPARENT");
            line(out, "END:VEVENT");
        }
    }
    line(out, "END:VCALENDAR");
}

}  // namespace quorvale::exporting
