#include "export/ics_writer.h"

#include <any>
#include <map>
#include <utility>

#include "export/local_time_text.h"
#include "export/rating.h"
#include "export/tides_in_writers.h"
#include "export/window_text.h"
#include "export/writer_text.h"
#include "text/utf8.h"

namespace quorvale::exporting {

namespace {

constexpr std::size_t maxLineOctets = 75;

// The stamp and the place's GEO value, the same for every event of the place.
struct IcsPlace {
    std::string stamp;
    std::string geo;
};

void line(std::ostream& out, std::string_view text) { out << icsFolded(text); }

std::string slug(events::EventKind kind) {
    std::string text(eventKey(kind));
    for (char& c : text) {
        if (c == '_') c = '-';
    }
    return text;
}

// The same period gives the same UID on every run: the place's
// coordinates, the date and the event (and, on the rare day with two of a
// kind, which one), but not the widths, so that a rerun with other widths
// updates the events already imported.
std::string uidOf(const PlaceRecord& place, const DayRecord& record, const Period& period,
                  int occurrence) {
    std::string date = dateText(record.day.date);
    std::erase(date, '-');
    std::string uid = date + "-" + slug(period.event);
    if (occurrence > 1) uid += "-" + std::to_string(occurrence);
    return uid + "-" + fixedText(place.latitudeDeg, 4) + "_" + fixedText(place.longitudeDeg, 4) +
           "@quorvale";
}

// "Major 08:37–10:37 · Key West · VG": what a phone's day view has room for.
std::string summaryOf(const PlaceRecord& place, const DayRecord& record, const Period& period,
                      HourClock hours) {
    return std::string(period.kind == PeriodKind::major ? "Major " : "Minor ") +
           windowText(*place.zone, period.start, period.end, nullptr, hours) + " \u00b7 " +
           shortPlaceName(place.name) + " \u00b7 " + std::string(labelText(record.rating.label));
}

std::string descriptionOf(const PlaceRecord& place, const DayRecord& record, const Period& period,
                          HourClock hours) {
    const LocalClock peak = localClockAt(*place.zone, period.peak);
    std::string text = place.name + ", " + dateText(record.day.date) + "\n";
    text += periodSummary(period) + "\n";
    text += windowText(*place.zone, period.start, period.end, nullptr, hours, " to ") + ", peak " +
            clockText(peak, hours) + " (" + peak.offset.abbreviation + ", UTC" +
            offsetText(peak.offset.offsetSeconds) + ")\n";
    if (period.nearSun) {
        std::string sun = sunMarkText(*place.zone, period, hours);
        sun[0] = 'A';
        text += sun + "\n";
    }
    text += "Day rating: " + std::string(labelText(record.rating.label)) + " (" +
            fixedText(record.rating.score, scoreDecimals) + ")";
    return text;
}

}  // namespace

std::string icsText(std::string_view given) {
    // Sound UTF-8 first, so that dropping a control never joins two bytes
    // into another.
    const std::string sound = wellFormedUtf8(given);
    const std::string_view text = sound;
    std::string escaped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
            case '\\':
                escaped += "\\\\";
                break;
            case ';':
                escaped += "\\;";
                break;
            case ',':
                escaped += "\\,";
                break;
            case '\r':
                // CR LF and a lone CR are one line end.
                if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
                escaped += "\\n";
                break;
            case '\n':
                escaped += "\\n";
                break;
            default:
                // The calendar's text forbids the other controls (tab aside).
                if (c != '\t' && isControlAt(text, i)) {
                    if (static_cast<unsigned char>(c) == 0xc2) ++i;
                    break;
                }
                escaped += c;
        }
    }
    return escaped;
}

std::string icsFolded(std::string_view text) {
    std::string folded;
    std::size_t limit = maxLineOctets;  // the first line; then a blank starts each fold
    while (text.size() > limit) {
        std::size_t cut = limit;
        while (cut > 0 && utf8::isContinuation(text[cut])) --cut;
        if (cut == 0) cut = limit;  // not UTF-8 at all: cut where the limit falls
        folded.append(text.substr(0, cut));
        folded += "\r\n ";
        text.remove_prefix(cut);
        limit = maxLineOctets - 1;
    }
    folded.append(text);
    folded += "\r\n";
    return folded;
}

void beginIcs(std::ostream& out, const DocumentInfo& info) {
    line(out, "BEGIN:VCALENDAR");
    line(out, "VERSION:2.0");
    line(out, "PRODID:-//quorvale//quorvale " + info.programVersion + "//EN");
    line(out, "CALSCALE:GREGORIAN");
    line(out, "METHOD:PUBLISH");
    // Named after its place, as calendar apps list it (RFC 7986 NAME, and
    // the older X-WR-CALNAME).
    const std::string name =
        info.placeName.empty() ? "Fishing times" : "Fishing times: " + info.placeName;
    line(out, "NAME:" + icsText(name));
    line(out, "X-WR-CALNAME:" + icsText(name));
    // With tides: what they are and whose, once.
    if (!info.tideStations.empty()) line(out, "X-WR-CALDESC:" + icsText(tideCalendarNote(info)));
    if (info.subscription) {
        line(out, "REFRESH-INTERVAL;VALUE=DURATION:P1D");
        line(out, "X-PUBLISHED-TTL:P1D");
    }
}

void icsPlaceBegin(PlaceWriting& w) {
    w.held = IcsPlace{utcStampExactText(w.info.stamp),
                      fixedText(w.place.latitudeDeg, 6) + ";" + fixedText(w.place.longitudeDeg, 6)};
}

void icsPlaceEnd(PlaceWriting&) {}

void icsDay(PlaceWriting& w, const DayRecord& record) {
    std::ostream& out = w.out;
    const PlaceRecord& place = w.place;
    const IcsPlace& facts = std::any_cast<const IcsPlace&>(w.held);
    std::map<events::EventKind, int> seen;
    for (const Period& period : record.periods) {
        const int occurrence = ++seen[period.event];
        line(out, "BEGIN:VEVENT");
        line(out, "UID:" + icsText(uidOf(place, record, period, occurrence)));
        line(out, "DTSTAMP:" + facts.stamp);
        line(out, "DTSTART:" + utcStampText(period.start));
        line(out, "DTEND:" + utcStampText(period.end));
        const std::string summary = summaryOf(place, record, period, w.info.clock);
        line(out, "SUMMARY:" + icsText(summary));
        line(out, "DESCRIPTION:" + icsText(descriptionOf(place, record, period, w.info.clock)));
        line(out, "LOCATION:" + icsText(place.name));
        line(out, "GEO:" + facts.geo);
        line(out, "TRANSP:TRANSPARENT");
        if (w.info.remindMinutes) {
            line(out, "BEGIN:VALARM");
            line(out, "ACTION:DISPLAY");
            line(out, "DESCRIPTION:" + icsText(summary));
            line(out, "TRIGGER:-PT" + std::to_string(*w.info.remindMinutes) + "M");
            line(out, "END:VALARM");
        }
        line(out, "END:VEVENT");
    }
    // The day's highs and lows, each an instant.
    writeTideEvents(out, place, record, facts.stamp, w.info.clock);
}

void endIcs(std::ostream& out, const DocumentInfo&) { line(out, "END:VCALENDAR"); }

}  // namespace quorvale::exporting
