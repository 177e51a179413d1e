/*
 * Reads the typed option texts into an ExportAsk and has it planned. askOf runs the readers one
 * after another; the first text that cannot be read throws a Mistake, which planExport catches and
 * returns as the error line, so a run reports one mistake at a time. An option left empty mostly
 * stays unset in the ask, and the planning fills it in. Places come from names, a file, a point or
 * the stored location, and a bad line of a file is carried along as a place with its complaint
 * instead of being thrown.
 */
#include "app/export_request.h"

#include <sys/stat.h>

#include <fstream>
#include <iostream>

#include "export/formats.h"
#include "export/period_filter.h"
#include "export/request_text.h"
#include "locations/location_file.h"
#include "platform/cp437.h"

namespace quorvale {

namespace {

using exporting::Field;
using exporting::PlaceAsk;

// A mistake in the options: the line for the user. Thrown inside the
// reading of the options only, caught at its top.
struct Mistake {
    std::string line;
};

// Marked noreturn so that functions such as methodOf may end in a refusal without returning a
// value.
[[noreturn]] void refuse(std::string line) { throw Mistake{std::move(line)}; }

std::string quoted(const std::string& text) { return exporting::quotedText(text); }

exporting::Method methodOf(const std::string& text) {
    if (text.empty() || text == "accurate") return exporting::Method::accurate;
    if (text == "classic") return exporting::Method::classic;
    refuse("--method must be accurate or classic, not " + quoted(text));
}

// --format, else the output file's extension, else the table on a terminal
// and CSV elsewhere.
exporting::Format formatOf(const ExportOptions& o, bool outputIsTerminal) {
    if (!o.format.empty()) {
        if (const exporting::FormatEntry* entry = exporting::formatNamed(o.format))
            return entry->format;
        refuse("--format must be " + exporting::formatNames() + ", not " + quoted(o.format));
    }
    // A directory is one calendar file a place.
    if (o.output.ends_with('/')) return exporting::Format::ics;
    // A named output whose extension stands for no format gets the table. Whether a terminal is
    // attached matters only for standard output, further down.
    if (!o.output.empty() && o.output != "-") {
        if (const exporting::FormatEntry* entry = exporting::formatOfFileName(o.output))
            return entry->format;
        return exporting::Format::table;
    }
    return outputIsTerminal ? exporting::Format::table : exporting::Format::csv;
}

// An empty text is no mistake but an option not given, and comes back as no value. option is the
// name shown in the refusal, which lets both minute options share this reader.
std::optional<int> minutesOf(const std::string& option, const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto minutes = exporting::parseWholeNumber(text);
    if (!minutes)
        refuse(option + " must be " + exporting::periodMinutesRule() + ", not " + quoted(text));
    return minutes;
}

// Has no case for an empty text, unlike the readers around it: placesOf makes sure that both
// coordinates were given before it calls this.
double degreesOf(const std::string& option, const std::string& text, const char* example) {
    const auto degrees = exporting::parseNumber(text);
    if (!degrees)
        refuse(option + " must be a number of degrees such as " + example + ", not " +
               quoted(text));
    return *degrees;
}

// The words today and tomorrow are not read here. askOf tries them first and calls this for --from
// only when the text was no such word; the message still offers them for that option.
std::optional<events::LocalDate> dateOf(const std::string& option, const std::string& text) {
    if (text.empty()) return std::nullopt;
    const auto date = exporting::parseIsoDate(text);
    if (!date)
        refuse(option + " " + quoted(text) +
               " is not a date: give year-month-day as in 2027-05-01 (a day the month has)" +
               (option == "--from" ? ", today or tomorrow" : ""));
    return date;
}

// LOCFILE.DAT's names are code page 437 bytes.
std::string utf8Of(const std::string& cp437) {
    std::string text;
    // The cast keeps bytes from 128 up positive where char is signed: 0x82 would otherwise arrive
    // as -126 instead of 130.
    for (char c : cp437) text += cp437ToUtf8(static_cast<std::uint8_t>(c));
    return text;
}

// Builds the one place of --here from the stored location. Every failure is a refusal that names
// another way to give the place, so a returned ask always has its coordinates set.
PlaceAsk herePlace(const std::string& dataDirectory) {
    if (dataDirectory.empty())
        refuse("--here needs the data directory: no HOME or XDG_DATA_HOME; use --dir");
    // Read only; the full-screen program owns the file.
    Files files{dataDirectory};
    std::string whyNot;
    const std::optional<Location> location = readLocationFile(files, &whyNot);
    if (!location)
        refuse("--here: no location in " + dataDirectory + "/" + locationFileName + " (" + whyNot +
               "); set one in the full-screen program, or use --city or --lat and --lon");
    PlaceAsk here;
    here.by = PlaceAsk::By::location;
    here.latitudeDeg = location->latitude;
    here.longitudeDeg = location->longitude;
    here.name = utf8Of(location->name);
    // The clock's reading of the flag: the export's times are the table's.
    here.daylight = clockKeepsDaylight(daylightFlagOf(location->daylightFlag));
    return here;
}

// The places of a --cities file, a line each, with where each was asked.
// The places of a --cities file, a line each; a line that names no place is
// passed on with what is wrong, for the planning to refuse or skip.
// The bounds of a --cities file: its lines, and the places it may name.
constexpr std::size_t longestPlaceLine = 4096;
constexpr std::size_t mostFilePlaces = 100000;

// The next line of in, at most longestPlaceLine bytes kept (the rest of a
// longer one read past); false at the end. long: the line was longer.
bool nextLine(std::istream& in, std::string& line, bool& tooLong) {
    // Both results are reset on each call, so the caller can reuse one string and one flag for the
    // whole file.
    line.clear();
    tooLong = false;
    char c = 0;
    bool any = false;
    while (in.get(c)) {
        any = true;
        if (c == '\n') return true;
        // A line of exactly 4096 bytes is kept whole; the next byte sets tooLong. Reading goes on
        // to the line's end all the same, or the leftover would be taken for a line of its own.
        if (line.size() < longestPlaceLine) {
            line += c;
        } else {
            tooLong = true;
        }
    }
    // True for a last line without a newline: "a\nb" gives "a", then "b", then false. An empty
    // line in the middle has already returned true at its newline.
    return any;
}

// Appends the file's places to those already in places; "-" reads standard input. Lines are
// numbered as they are read, and each place keeps its file and line as origin, so that a later
// complaint can point at it.
void addFilePlaces(const std::string& path, std::vector<PlaceAsk>& places) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0)
            refuse("--cities: cannot read " + path + ": give a file with one place a line");
        // Checked before the open, since opening a pipe that has no writer would wait for one.
        if (!S_ISREG(st.st_mode))
            refuse("--cities: " + path +
                   " is not a regular file: give a file with one place a line, or - for standard "
                   "input");
        file.open(path, std::ios::binary);
        // A file can be examined without being readable, so the open needs its own check.
        if (!file) refuse("--cities: cannot read " + path + ": give a file with one place a line");
        in = &file;
    }
    // The places given with --city may already be in the list; the limit and the check for an
    // empty file count only what this file adds.
    const std::size_t before = places.size();
    std::size_t number = 0;
    std::string line;
    bool tooLong = false;
    while (nextLine(*in, line, tooLong)) {
        // Counts the skipped lines too, so the number in origin matches the one an editor shows.
        ++number;
        if (tooLong) {
            PlaceAsk wrong;
            wrong.origin = path + " line " + std::to_string(number);
            wrong.wrong = "the line is longer than " + std::to_string(longestPlaceLine) + " bytes";
            places.push_back(std::move(wrong));
            continue;
        }
        if (places.size() - before >= mostFilePlaces)
            refuse("--cities: " + path + " names more than " + std::to_string(mostFilePlaces) +
                   " places; give at most that many a run");
        const std::optional<exporting::PlaceText> text = exporting::parsePlaceLine(line);
        // A line that yields neither a place nor a complaint is passed over.
        if (!text) continue;
        PlaceAsk place;
        place.origin = path + " line " + std::to_string(number);
        if (!text->wrong.empty()) {
            place.wrong = text->wrong;
        } else if (text->coordinates) {
            place.by = PlaceAsk::By::point;
            place.latitudeDeg = text->latitudeDeg;
            place.longitudeDeg = text->longitudeDeg;
            place.name = text->name;
        } else {
            place.city = text->city;
        }
        places.push_back(std::move(place));
    }
    // The loop ends in the same way at the end of the file and at a read error; only this tells
    // them apart and keeps a half-read list from being used.
    if (in->bad()) refuse("--cities: cannot read " + path);
    // Lines with a complaint were added as well, so this is met only when no line yielded an
    // entry.
    if (places.size() == before) refuse("--cities: " + path + " names no place");
}

// Gathers the places from whichever way was used. When none was given the list comes back empty,
// and the planning has to deal with that.
std::vector<PlaceAsk> placesOf(const ExportOptions& o, const ExportSetting& setting) {
    const bool byName = !o.cities.empty() || !o.citiesFile.empty();
    const bool byPoint = !o.latitude.empty() || !o.longitude.empty();
    // --city and --cities count as one way and may be combined; --city with --here adds up to 1 +
    // 0 + 1 = 2 and is refused. One coordinate alone already counts as a point, so that its
    // missing partner is reported below.
    if (int(byName) + int(byPoint) + int(o.here) > 1)
        refuse("give the places one way: --city (or --cities), --lat with --lon, or --here");
    std::vector<PlaceAsk> places;
    if (o.here) {
        places.push_back(herePlace(setting.dataDirectory));
    } else if (byPoint) {
        if (o.latitude.empty() || o.longitude.empty())
            refuse("--lat and --lon go together: give both, such as --lat 41.85 --lon -87.65");
        PlaceAsk point;
        point.by = PlaceAsk::By::point;
        point.latitudeDeg = degreesOf("--lat", o.latitude, "41.85");
        point.longitudeDeg = degreesOf("--lon", o.longitude, "-87.65");
        places.push_back(point);
    } else {
        for (const std::string& city : o.cities) {
            PlaceAsk named;
            named.city = city;
            places.push_back(named);
        }
        // The file's places follow the ones named with --city, and this order is kept in the list
        // handed to the planning.
        if (!o.citiesFile.empty()) addFilePlaces(o.citiesFile, places);
    }
    return places;
}

// The days and the clock as people say them: --from today|tomorrow,
// --weekend, --month and --clock.
void setSpokenDates(const ExportOptions& o, exporting::ExportAsk& ask) {
    ask.fromWord = exporting::dayWordOf(o.from);
    ask.weekend = o.weekend;
    if (!o.month.empty()) {
        ask.month = exporting::parseYearMonth(o.month);
        if (!ask.month)
            refuse("--month must be a year and a month such as 2027-05, not " + quoted(o.month));
    }
    if (!o.clock.empty()) {
        if (o.clock != "12" && o.clock != "24")
            refuse("--clock must be 12 or 24, not " + quoted(o.clock));
        ask.clock = o.clock == "12" ? exporting::HourClock::h12 : exporting::HourClock::h24;
    }
}

// The periods written, a calendar's alarms and the table's columns.
void readPeriodOptions(const ExportOptions& o, exporting::ExportAsk& ask) {
    // An option left empty leaves its field of the ask untouched, here and in the checks that
    // follow.
    if (!o.periods.empty()) {
        ask.periods = exporting::periodChoiceNamed(o.periods);
        if (!ask.periods) refuse("--periods must be major, minor or all, not " + quoted(o.periods));
    }
    ask.sunUpOnly = o.sunUpOnly;
    if (!o.leastRating.empty()) {
        ask.leastRating = exporting::ratingLabelNamed(o.leastRating);
        if (!ask.leastRating)
            refuse("--min-rating must be FR, GD, VG or EX, not " + quoted(o.leastRating));
    }
    if (!o.remind.empty()) {
        ask.remindMinutes = exporting::parseWholeNumber(o.remind);
        if (!ask.remindMinutes)
            refuse("--remind must be " + exporting::remindMinutesRule() + ", not " +
                   quoted(o.remind));
    }
    if (!o.columns.empty()) {
        if (o.columns != "windows" && o.columns != "events")
            refuse("--columns must be windows or events, not " + quoted(o.columns));
        ask.columns = o.columns == "windows" ? exporting::TableColumns::windows
                                             : exporting::TableColumns::events;
    }
}

// The order of the checks decides which mistake is reported when there are several, since the
// first one throws.
exporting::ExportAsk askOf(const ExportOptions& o, const ExportSetting& setting) {
    exporting::ExportAsk ask;
    ask.method = methodOf(o.method);
    ask.format = formatOf(o, setting.outputIsTerminal);
    ask.output = o.output;
    if (!o.rows.empty()) {
        if (o.rows != "days" && o.rows != "periods")
            refuse("--rows must be days or periods, not " + quoted(o.rows));
        ask.rows = o.rows == "days" ? exporting::Rows::days : exporting::Rows::periods;
    }
    if (!o.daylight.empty()) {
        if (o.daylight != "yes" && o.daylight != "no")
            refuse("--daylight must be yes or no, not " + quoted(o.daylight));
        ask.daylight = o.daylight == "yes";
    }
    ask.majorMinutes = minutesOf("--major-minutes", o.majorMinutes);
    ask.minorMinutes = minutesOf("--minor-minutes", o.minorMinutes);
    if (!o.jobs.empty()) {
        ask.jobs = exporting::parseWholeNumber(o.jobs);
        if (!ask.jobs)
            refuse("--jobs must be " + exporting::jobsRule() + ", not " + quoted(o.jobs));
    }
    if (!o.elevation.empty()) {
        const auto metres = exporting::parseNumber(o.elevation);
        if (!metres)
            refuse("--elevation must be " + exporting::elevationRule() + ", not " +
                   quoted(o.elevation));
        ask.elevationM = metres;
    }
    if (!o.heightAboveHorizon.empty()) {
        const auto metres = exporting::parseNumber(o.heightAboveHorizon);
        if (!metres)
            refuse("--height-above-horizon must be " + exporting::heightAboveHorizonRule() +
                   ", not " + quoted(o.heightAboveHorizon));
        ask.heightAboveHorizonM = metres;
    }
    readPeriodOptions(o, ask);
    ask.seconds = o.seconds;
    ask.zone = o.zone;
    ask.name = o.name;
    ask.skipBadPlaces = o.skipBad;
    ask.places = placesOf(o, setting);
    setSpokenDates(o, ask);
    // Depends on setSpokenDates having run: with "today" the word is set and the text is not read
    // as a date, which would refuse it.
    if (!ask.fromWord) ask.from = dateOf("--from", o.from);
    ask.to = dateOf("--to", o.to);
    if (!o.days.empty()) {
        const auto count = exporting::parseWholeNumber(o.days);
        if (!count)
            refuse("--days must be a whole number of days from 1 to " +
                   std::to_string(exporting::mostDays) + ", not " + quoted(o.days));
        ask.days = count;
    }
    return ask;
}

}  // namespace

// Works in stages, each of which can end the run with its line in error: reading the texts,
// checking the tile, planning, and cutting the tile out of the plan. A plan is returned only when
// error is empty.
ExportPlanning planExport(const ExportOptions& options, const ExportSetting& setting) {
    ExportPlanning planning;
    exporting::ExportAsk ask;
    try {
        ask = askOf(options, setting);
    } catch (const Mistake& mistake) {
        planning.error = mistake.line;
        return planning;
    }
    planning.error = tileMistake(options);
    if (!planning.error.empty()) return planning;
    exporting::PlanSetting plan;
    plan.now = setting.now;
    // Handed on as a function, not called here, so a gazetteer is loaded only if the planning asks
    // for it.
    plan.gazetteer = setting.gazetteer;
    exporting::Planning planned = exporting::planExport(ask, plan);
    if (!planned.plan) {
        planning.error = planned.refusal.line;
        return planning;
    }
    planning.plan = std::move(planned.plan);
    planning.error = cutTile(options, *planning.plan, planning.tile);
    // The plan is dropped on a failed cut because runExport looks at the plan, not at error, to
    // tell success.
    if (!planning.error.empty()) planning.plan.reset();
    return planning;
}

}  // namespace quorvale
