#include "app/export_request.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "app/export_text.h"
#include "core/number_text.h"
#include "events/civil_dates.h"
#include "events/engine_checks.h"
#include "export/classic_places.h"
#include "export/formats.h"
#include "export/html_writer.h"
#include "export/local_time_text.h"
#include "export/writer_text.h"
#include "export/writers.h"
#include "locations/location_file.h"
#include "places/fold_name.h"
#include "platform/cp437.h"
#include "zones/system_zones.h"
#include "zones/zone_lookup.h"

namespace quorvale {

namespace {

using exporting::Format;
using exporting::Method;
using exporting::RequestPlace;

// A mistake in the options: the line for the user. Thrown inside the
// planning only, caught at its top.
struct Mistake {
    std::string line;
};

[[noreturn]] void refuse(std::string line) { throw Mistake{std::move(line)}; }

std::string quoted(const std::string& text) { return "'" + text + "'"; }

Method methodOf(const std::string& text) {
    if (text.empty() || text == "accurate") return Method::accurate;
    if (text == "classic") return Method::classic;
    refuse("--method must be accurate or classic, not " + quoted(text));
}

// --format, else the output file's extension, else the table on a terminal
// and CSV elsewhere.
Format formatOf(const ExportOptions& o, bool outputIsTerminal) {
    if (!o.format.empty()) {
        if (const exporting::FormatEntry* entry = exporting::formatNamed(o.format))
            return entry->format;
        refuse("--format must be " + exporting::formatNames() + ", not " + quoted(o.format));
    }
    if (!o.output.empty()) {
        if (const exporting::FormatEntry* entry = exporting::formatOfFileName(o.output))
            return entry->format;
        return Format::table;
    }
    return outputIsTerminal ? Format::table : Format::csv;
}

int minutesOf(const std::string& option, const std::string& text, int otherwise) {
    if (text.empty()) return otherwise;
    const auto minutes = parseWholeNumber(text);
    if (!minutes || *minutes < 1 || *minutes > 1440)
        refuse(option + " must be a whole number of minutes from 1 to 1440, not " + quoted(text));
    return *minutes;
}

double degreesOf(const std::string& option, const std::string& text, double limit,
                 const char* example) {
    const auto degrees = parseNumber(text);
    if (!degrees)
        refuse(option + " must be a number of degrees such as " + example + ", not " +
               quoted(text));
    if (std::fabs(*degrees) > limit)
        refuse(option + " " + text + " is out of range: it must lie between " +
               std::to_string(int(-limit)) + " and " + std::to_string(int(limit)));
    return *degrees;
}

void checkCoordinates(double latitude, double longitude, const std::string& what) {
    if (!(std::fabs(latitude) <= 90))
        refuse(what + ": latitude " + exporting::fixedText(latitude, 4) +
               " is out of range: it must lie between -90 and 90");
    if (!(std::fabs(longitude) <= 180))
        refuse(what + ": longitude " + exporting::fixedText(longitude, 4) +
               " is out of range: it must lie between -180 and 180");
}

std::string coordinatesName(double latitude, double longitude) {
    return exporting::fixedText(latitude, 4) + ", " + exporting::fixedText(longitude, 4);
}

// The places a text names, as the gazetteer gives them; the note for
// standard error where it fits several.
RequestPlace cityPlace(const places::Gazetteer& gazetteer, const std::string& text,
                       std::vector<std::string>& notes) {
    const std::string typed(trimmedText(text));
    if (places::foldName(typed.substr(0, typed.find(','))).empty())
        refuse("--city needs a place's name, such as --city Chicago or --city \"Paris, FR\"");
    const std::vector<const places::WorldPlace*> found = places::findPlaces(gazetteer, typed);
    const std::string name = places::foldName(typed.substr(0, typed.find(',')));
    std::size_t whole = 0;
    while (whole < found.size() && found[whole]->folded == name) ++whole;
    if (whole == 0) {
        if (found.empty())
            refuse("no place called " + quoted(typed) +
                   " in the gazetteer; check the spelling, or give --lat and --lon");
        refuse("no place is called " + quoted(typed) + "; did you mean " +
               placeTitle(gazetteer, *found.front()) + "? (quorvale cities " + quoted(typed) +
               " lists the places it begins)");
    }
    const places::WorldPlace& place = *found.front();
    if (whole > 1)
        notes.push_back(quoted(typed) + " fits " + std::to_string(whole) + " places; took " +
                        placeTitle(gazetteer, place) + " (" + withThousands(place.population) +
                        " people); to take another, add its region or country (\"" +
                        placeTitle(gazetteer, *found[1]) + "\") or see quorvale cities " +
                        quoted(typed));
    return {placeTitle(gazetteer, place), place.latitudeDeg, place.longitudeDeg, place.zone};
}

RequestPlace pointPlace(double latitude, double longitude, const std::string& what) {
    checkCoordinates(latitude, longitude, what);
    return {coordinatesName(latitude, longitude), latitude, longitude,
            std::string(zones::zoneForCoordinates(latitude, longitude))};
}

// LOCFILE.DAT's names are code page 437 bytes.
std::string utf8Of(const std::string& cp437) {
    std::string text;
    for (char c : cp437) text += cp437ToUtf8(static_cast<std::uint8_t>(c));
    return text;
}

struct Located {
    RequestPlace place;
    bool daylight = false;
};

Located herePlace(const std::string& dataDirectory) {
    if (dataDirectory.empty())
        refuse("--here needs the data directory: no HOME or XDG_DATA_HOME; use --dir");
    // Read only; the full-screen program owns the file.
    Files files{dataDirectory};
    const std::optional<Location> location = readLocationFile(files);
    if (!location)
        refuse("--here: no location in " + dataDirectory + "/" + locationFileName +
               "; set one in the full-screen program, or use --city or --lat and --lon");
    Located here;
    here.place = pointPlace(location->latitude, location->longitude, "--here");
    here.place.name = utf8Of(location->name);
    here.daylight = location->daylightFlag == "Y";
    return here;
}

std::vector<std::string> linesOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) refuse("--cities: cannot read " + path + ": give a file with one place a line");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (in.bad()) refuse("--cities: cannot read " + path);
    return lines;
}

const places::Gazetteer& gazetteerOf(const ExportSetting& setting) {
    std::string whyNot = "the program has no gazetteer";
    const places::Gazetteer* gazetteer = setting.gazetteer ? setting.gazetteer(whyNot) : nullptr;
    if (!gazetteer) refuse(whyNot + "; give --lat and --lon instead of --city");
    return *gazetteer;
}

std::vector<RequestPlace> placesOf(const ExportOptions& o, const ExportSetting& setting,
                                   bool& daylight, std::vector<std::string>& notes) {
    const bool byName = !o.cities.empty() || !o.citiesFile.empty();
    const bool byPoint = !o.latitude.empty() || !o.longitude.empty();
    if (int(byName) + int(byPoint) + int(o.here) > 1)
        refuse("give the places one way: --city (or --cities), --lat with --lon, or --here");
    if (!byName && !byPoint && !o.here)
        refuse("name a place: --city NAME, --lat DEG --lon DEG, or --here");
    std::vector<RequestPlace> found;
    if (o.here) {
        const Located here = herePlace(setting.dataDirectory);
        daylight = here.daylight;
        found.push_back(here.place);
    } else if (byPoint) {
        if (o.latitude.empty() || o.longitude.empty())
            refuse("--lat and --lon go together: give both, such as --lat 41.85 --lon -87.65");
        found.push_back(pointPlace(degreesOf("--lat", o.latitude, 90, "41.85"),
                                   degreesOf("--lon", o.longitude, 180, "-87.65"), "--lat/--lon"));
    } else {
        for (const std::string& city : o.cities)
            found.push_back(cityPlace(gazetteerOf(setting), city, notes));
        if (!o.citiesFile.empty()) {
            const std::vector<std::string> lines = linesOfFile(o.citiesFile);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::optional<PlaceText> text = parsePlaceLine(lines[i]);
                if (!text) continue;
                const std::string where = o.citiesFile + " line " + std::to_string(i + 1);
                try {
                    found.push_back(text->coordinates
                                        ? pointPlace(text->latitudeDeg, text->longitudeDeg, where)
                                        : cityPlace(gazetteerOf(setting), text->city, notes));
                } catch (Mistake& mistake) {
                    if (!mistake.line.starts_with(where))
                        mistake.line = where + ": " + mistake.line;
                    throw;
                }
            }
            if (found.empty()) refuse("--cities: " + o.citiesFile + " names no place");
        }
    }
    if (!o.name.empty()) {
        if (found.size() > 1) refuse("--name names one place; leave it out for several");
        found.front().name = o.name;
    }
    return found;
}

// The zones of the places, each read from the tz database once.
std::vector<std::shared_ptr<const events::TimeZone>> zonesOf(std::vector<RequestPlace>& places,
                                                             const std::string& zoneOption) {
    std::map<std::string, std::shared_ptr<const events::TimeZone>> read;
    std::vector<std::shared_ptr<const events::TimeZone>> zones;
    for (RequestPlace& place : places) {
        if (!zoneOption.empty()) place.zone = zoneOption;
        auto& zone = read[place.zone];
        if (!zone) zone = zones::systemTimeZone(place.zone);
        if (!zone) {
            if (!zoneOption.empty())
                refuse("--tz: unknown time zone " + quoted(zoneOption) +
                       "; give an IANA name such as America/Chicago or Europe/Paris");
            refuse("the tz database has no zone " + quoted(place.zone) + " for " + place.name +
                   "; give one with --tz");
        }
        zones.push_back(zone);
    }
    return zones;
}

events::LocalDate dateOf(const std::string& option, const std::string& text) {
    const auto date = parseIsoDate(text);
    if (!date)
        refuse(option + " " + quoted(text) +
               " is not a date: give year-month-day as in 2027-05-01 (a day the month has)");
    return *date;
}

// Today on the place's clock: the zone's for the accurate method, the
// classic clock for the classic one (at a longitude it does not serve, which
// the run refuses, the standard hours of the longitude).
events::LocalDate today(const ExportSetting& setting, const exporting::Request& request,
                        const events::TimeZone* zone) {
    const RequestPlace& place = request.places.front();
    std::shared_ptr<const events::TimeZone> classic;
    if (!zone) {
        classic = exporting::classicClock(place.longitudeDeg, request.daylight);
        zone = classic.get();
    }
    const double offset = zone ? zone->offsetAt(setting.now).offsetSeconds
                               : std::round(place.longitudeDeg / 15) * 3600;
    return events::civilFromDays(static_cast<long>(std::floor((setting.now + offset) / 86400)));
}

void setDays(const ExportOptions& o, const ExportSetting& setting,
             const std::vector<std::shared_ptr<const events::TimeZone>>& zones,
             exporting::Request& request) {
    if (!o.to.empty() && !o.days.empty()) refuse("give --to or --days, not both");
    request.from = o.from.empty()
                       ? today(setting, request, zones.empty() ? nullptr : zones[0].get())
                       : dateOf("--from", o.from);
    int days = 7;
    if (!o.to.empty()) {
        request.to = dateOf("--to", o.to);
        if (request.to < request.from)
            refuse("--to " + exporting::dateText(request.to) + " comes before --from " +
                   exporting::dateText(request.from) + "; give a --to on or after it");
        days = exporting::daysBetween(request.from, request.to) + 1;
    } else if (!o.days.empty()) {
        const auto count = parseWholeNumber(o.days);
        if (!count || *count < 1)
            refuse("--days must be a whole number of days from 1 to " + std::to_string(mostDays) +
                   ", not " + quoted(o.days));
        days = *count;
    }
    if (days > mostDays)
        refuse("that is " + std::to_string(days) + " days; one run covers 100 years (" +
               std::to_string(mostDays) + " days) at most");
    request.to = exporting::addDays(request.from, days - 1);
    if (request.format == Format::html && days > exporting::htmlMostDays)
        refuse("the HTML page covers two years (" + std::to_string(exporting::htmlMostDays) +
               " days) at most; use fewer days, or another --format");
    if (request.method == Method::classic) {
        if (!exporting::classicServesDate(exporting::addDays(request.from, -1)) ||
            !exporting::classicServesDate(exporting::addDays(request.to, 1)))
            refuse(
                "the classic method serves dates from 1901-01-02 to 2099-12-30; use "
                "--method accurate for others");
    } else if (request.from < events::LocalDate{1800, 1, 2} ||
               events::LocalDate{2200, 12, 30} < request.to) {
        refuse("dates must lie between 1800-01-02 and 2200-12-30");
    }
}

ExportPlan plan(const ExportOptions& o, const ExportSetting& setting) {
    ExportPlan plan;
    exporting::Request& request = plan.request;
    request.method = methodOf(o.method);
    request.format = formatOf(o, setting.outputIsTerminal);
    request.output = o.output;
    const bool classic = request.method == Method::classic;
    if (!o.rows.empty()) {
        if (o.rows != "days" && o.rows != "periods")
            refuse("--rows must be days or periods, not " + quoted(o.rows));
        if (request.format != Format::csv)
            refuse("--rows shapes CSV only; add --format " +
                   std::string(exporting::formatEntry(Format::csv).name) + " or leave --rows out");
        request.rows = o.rows == "days" ? exporting::Rows::days : exporting::Rows::periods;
    }
    if (classic && !o.zone.empty())
        refuse("the classic method keeps its own clock; leave --tz out or use --method accurate");
    if (classic && !o.elevation.empty())
        refuse("the classic method has no rise or set; leave --elevation out");
    if (!classic && !o.daylight.empty())
        refuse("--daylight sets the classic clock; add --method classic or leave it out");
    if (!o.daylight.empty() && o.daylight != "yes" && o.daylight != "no")
        refuse("--daylight must be yes or no, not " + quoted(o.daylight));
    request.majorMinutes = minutesOf("--major-minutes", o.majorMinutes, 120);
    request.minorMinutes = minutesOf("--minor-minutes", o.minorMinutes, 60);
    if (!o.elevation.empty()) {
        const auto metres = parseNumber(o.elevation);
        if (!metres || *metres < events::lowestElevationM || *metres > events::highestElevationM)
            refuse("--elevation must be metres from -1000 to 10000, not " + quoted(o.elevation));
        request.elevationM = *metres;
    }

    bool daylight = false;
    request.places = placesOf(o, setting, daylight, plan.notes);
    request.daylight = o.daylight.empty() ? daylight : o.daylight == "yes";
    if (classic) {
        for (const RequestPlace& place : request.places)
            if (!exporting::classicServesLongitude(place.longitudeDeg))
                refuse(place.name +
                       ": the classic method serves longitudes from -135 to -65 "
                       "(Pacific to Eastern time); use --method accurate");
    } else {
        plan.zones = zonesOf(request.places, o.zone);
    }
    setDays(o, setting, plan.zones, request);
    return plan;
}

}  // namespace

std::string placeTitle(const places::Gazetteer& gazetteer, const places::WorldPlace& place) {
    // A region's letters ("IL") as they are; a numbered one by its name.
    std::string region = place.region;
    if (std::any_of(region.begin(), region.end(), [](char c) { return c >= '0' && c <= '9'; }))
        region = places::regionName(gazetteer, place);
    std::string title = place.name;
    if (!region.empty() && region != place.name) title += ", " + region;
    return title + ", " + place.country;
}

ExportPlanning planExport(const ExportOptions& options, const ExportSetting& setting) {
    ExportPlanning planning;
    try {
        planning.plan = plan(options, setting);
    } catch (const Mistake& mistake) {
        planning.error = mistake.line;
    }
    return planning;
}

}  // namespace quorvale
