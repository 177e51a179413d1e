// `quorvale tides`: the highs and lows of the water each day at a place, from
// the tide station that serves it, as a table, CSV, JSON, a calendar or a
// page. The place, the days and the output are the export's own.
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

#include "app/data_directory.h"
#include "app/export_options.h"
#include "app/export_output.h"
#include "app/export_request.h"
#include "app/say.h"
#include "app/subcommands.h"
#include "events/civil_dates.h"
#include "export/formats.h"
#include "export/request_text.h"
#include "export/tide_writers.h"
#include "export/tides_beside_days.h"
#include "export/writer_text.h"
#include "places/shipped_gazetteer.h"
#include "tidedays/shipped_stations.h"

namespace quorvale {

namespace {

// The texts as typed. Only units is judged in this file; the place, days, format and output are
// copied into ExportOptions for planExport to resolve, and station goes to the station lookup.
struct TidesOptions {
    std::string city;       // --city
    std::string latitude;   // --lat
    std::string longitude;  // --lon
    std::string station;    // --station: a station's id, taken however far
    std::string from;       // --from
    std::string to;         // --to
    std::string days;       // --days
    std::string format;     // --format; empty: from --output's extension, else the table
    std::string units;      // --units m|ft; empty: feet for US places, else metres
    std::string output;     // -o, --output
};

// The curve the page draws: a point every ten minutes.
constexpr int pageCurveStepSeconds = 600;

// The days from the first to the last, inclusive.
std::vector<events::LocalDate> datesOf(const exporting::Request& request) {
    // Both ends are included: from the 1st to the 3rd gives three dates, and equal ends give one.
    // A last day before the first gives an empty list.
    std::vector<events::LocalDate> dates;
    for (events::LocalDate date = request.from; date <= request.to; date = events::nextDate(date))
        dates.push_back(date);
    return dates;
}

// The country of the gazetteer's place nearest the point, else the station's.
int runTides(const TidesOptions& options, const std::string& dataDirectory) {
    // Has to come before anything is written, as the effect of a later call is left to the
    // implementation. It frees the C++ streams from keeping in step with C's stdio, which makes
    // long output faster.
    std::ios::sync_with_stdio(false);
    // The export's options have no units, so planExport would not catch a wrong one; it is refused
    // here before any work is done.
    if (!options.units.empty() && options.units != "m" && options.units != "ft") {
        sayError("--units must be m or ft, not " + exporting::quotedText(options.units));
        return 2;
    }
    // One coordinate is enough to count as a point, so --lat with no --lon still conflicts with
    // --city and is otherwise left to planExport. --station may go with either form, and then only
    // chooses the station.
    const bool byPoint = !options.latitude.empty() || !options.longitude.empty();
    if (!options.city.empty() && byPoint) {
        sayError("give the place one way: --city, --lat with --lon, or --station alone");
        return 2;
    }
    if (options.city.empty() && !byPoint && options.station.empty()) {
        sayError("name a place: --city NAME, --lat DEG --lon DEG, or --station ID");
        return 2;
    }
    std::string whyNot;
    // Loaded before the place is resolved, because with --station alone the place is taken from
    // this set. It is also what the document's station pointer refers to later.
    const tidedays::StationSet* stations = tidedays::shippedStations(whyNot);
    if (!stations) {
        sayError(whyNot);
        return 1;
    }
    // The place, its clock and its days as the export resolves them.
    ExportOptions asked;
    if (!options.city.empty()) asked.cities.push_back(options.city);
    asked.latitude = options.latitude;
    asked.longitude = options.longitude;
    if (options.city.empty() && !byPoint) {
        // The station alone: its own place.
        const std::optional<std::size_t> named = tidedays::stationNamed(*stations, options.station);
        // An unknown id is found here, before there is a place to ask about. The otherwise empty
        // TideDays only carries the reason to whyNoStation, so the wording comes from the same
        // function as the failures after tideDays.
        if (!named) {
            tidedays::TideDays none;
            none.noStation = tidedays::NoStation::unknownId;
            sayError(tidedays::whyNoStation(*stations, none, "", options.station));
            return 2;
        }
        const tides::TideStation& station = stations->stations[*named];
        // Turned into text because planExport takes coordinates as typed options: 24.5508 is
        // handed over as "24.550800". From here on the station's position is treated like a point
        // given with --lat and --lon.
        asked.latitude = exporting::fixedText(station.latitudeDeg, 6);
        asked.longitude = exporting::fixedText(station.longitudeDeg, 6);
        asked.name = station.name;
    }
    asked.from = options.from;
    asked.to = options.to;
    asked.days = options.days;
    asked.format = options.format;
    asked.output = options.output;
    ExportSetting setting;
    if (!dataDirectory.empty()) {
        // Only a directory the user named is checked here; the default one is taken without this
        // check, and if there is none the setting is left as it was.
        if (const StartStatus checked = checkUserDataDirectory(dataDirectory); !checked.ok()) {
            sayError(checked.error);
            return 2;
        }
        setting.dataDirectory = dataDirectory;
    } else if (const auto fallback = defaultDataDirectory()) {
        setting.dataDirectory = *fallback;
    }
    setting.outputIsTerminal = true;  // the table unless --format or the file's name says
    // The clock is read once, and this same value later gives the document's stamp, so the plan
    // and the output agree on the moment even if the run passes midnight.
    setting.now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    setting.gazetteer = places::shippedGazetteer;
    const ExportPlanning planning = planExport(asked, setting);
    if (!planning.plan) {
        sayError(planning.error);
        return 2;
    }
    const exporting::ExportPlan& plan = *planning.plan;
    // Notes go to standard error, which keeps them out of a table or CSV sent to standard output.
    for (const std::string& note : plan.notes) sayError(note);
    // At most one city or one point was asked for above, so the first place is the one wanted, and
    // zones.front() below is its zone.
    const exporting::RequestPlace& place = plan.request.places.front();
    const exporting::Format format = plan.request.format;

    tidedays::TideDaysAsk ask;
    ask.latitudeDeg = place.latitudeDeg;
    ask.longitudeDeg = place.longitudeDeg;
    // A borrowed pointer: the plan keeps the zone and has to stay alive while tideDays runs.
    ask.zone = plan.zones.front().get();
    ask.dates = datesOf(plan.request);
    ask.stationId = options.station;
    // Only the page draws a curve, so other formats do not ask for one. At 600 seconds a day of 24
    // hours takes 144 steps.
    if (format == exporting::Format::html) ask.curveStepSeconds = pageCurveStepSeconds;
    tidedays::TideDays tides = tidedays::tideDays(*stations, ask);
    // Must be tested before tides.station is dereferenced further down. The hint about --station
    // is added only when a station exists but lies too far off; for the other reasons it would not
    // help.
    if (tides.noStation != tidedays::NoStation::none) {
        // A station out of reach may still be taken by its id.
        const char* offer = tides.noStation == tidedays::NoStation::beyondReach
                                ? " (--station ID takes it all the same)"
                                : "";
        sayError(tidedays::whyNoStation(*stations, tides, place.name, options.station) + offer);
        return 2;
    }
    if (!tides.error.empty()) {
        sayError("the tides of " + place.name + ": " + tides.error);
        return 2;
    }

    exporting::TideDocument document;
    document.placeName = place.name;
    document.latitudeDeg = place.latitudeDeg;
    document.longitudeDeg = place.longitudeDeg;
    document.zoneName = place.zone;
    document.zone = plan.zones.front();
    // Points into the shipped set and does not copy the station, so the set must outlive the
    // document. near keeps the distance and bearing that go with it.
    document.station = &stations->stations[tides.station->station];
    document.near = *tides.station;
    std::string noGazetteer;  // without one, the station's country decides
    // A unit the user gave wins; since it was checked at the start, anything but "ft" here means
    // metres. Otherwise the place decides, and a gazetteer that fails to load is no error: its
    // message is left in noGazetteer unshown.
    document.unit =
        options.units.empty()
            ? exporting::heightUnitOfPlace(places::shippedGazetteer(noGazetteer), place.latitudeDeg,
                                           place.longitudeDeg, *document.station)
            : (options.units == "ft" ? tidedays::HeightUnit::feet : tidedays::HeightUnit::metres);
    // The days are moved and not copied, as a long range with curves can be large. tides.days must
    // not be read after this.
    document.days = std::move(tides.days);
    document.curveStepSeconds = ask.curveStepSeconds;
    document.programVersion = QUORVALE_VERSION;
    // Whole seconds: 1000.75 becomes 1000.
    document.stamp = std::floor(setting.now);

    // The output is settled only after the tides are in hand, so an unknown station or a failed
    // prediction ends the run before this point.
    const std::optional<ExportOutput> output =
        exportOutputOf(plan.request.output, setting.dataDirectory, whyNot);
    if (!output) {
        sayError(whyNot);
        return 2;
    }
    // Done before writing begins, so that an interrupt during the write is already covered. An
    // output with a descriptor of its own skips it.
    if (output->descriptor < 0) removeOutputTemporaryOnSignals();
    try {
        const int status = writeExportOutput(
            *output, [&](std::ostream& out) { exporting::writeTides(out, format, document); },
            whyNot);
        if (status != 0) sayError(whyNot);
        return status;
    } catch (const std::bad_alloc&) {
        // Gives running out of memory a message and a status of its own, instead of letting the
        // exception leave runTides.
        sayError("out of memory while making the output; ask for fewer days");
        return exportOutOfRoom;
    }
}

// None of the place options is marked required, because any one of several will do; runTides
// checks the combination once all are parsed.
void addTides(CLI::App& app, const CommonOptions& common, SubcommandRun& run) {
    auto options = std::make_shared<TidesOptions>();
    TidesOptions& o = *options;
    CLI::App* tides = app.add_subcommand(
        "tides", "high and low water each day at a place, as " + exporting::formatTitles());
    tides->fallthrough();
    tides->set_help_flag("-h,--help", "print this help and exit");
    tides->footer(
        "  The nearest tide station within 50 km serves the place; --station ID\n"
        "  takes another (quorvale stations --near LAT,LON lists them). The tides\n"
        "  are astronomical predictions, without the weather or storm surge, and\n"
        "  not for navigation.");
    singleOption(*tides, "--city", "NAME", o.city,
                 "a place of the world: \"Key West\", \"Brest, FR\"");
    singleOption(*tides, "--lat", "DEG", o.latitude, "latitude in degrees, north positive");
    singleOption(*tides, "--lon", "DEG", o.longitude, "longitude in degrees, east positive");
    // The value goes into the shared TidesOptions, which the run stored below keeps alive.
    singleOption(*tides, "--station", "ID", o.station,
                 "the tide station to take, however far:\nnoaa/8724580 (alone: its own place)");
    singleOption(*tides, "--from", "DATE", o.from,
                 "first day, such as 2027-05-01 (default: today)");
    singleOption(*tides, "--to", "DATE", o.to, "last day (default: --days)");
    singleOption(*tides, "--days", "N", o.days, "number of days (default: 7)");
    singleOption(*tides, "--format", "FORMAT", o.format,
                 exporting::formatNames() + " (default: from\n--output's extension, else " +
                     std::string(exporting::formatEntry(exporting::Format::table).name) + ")");
    singleOption(*tides, "--units", "m|ft", o.units,
                 "heights in metres or feet (default: feet for\nUS places, else metres)");
    singleOption(*tides, "-o,--output", "FILE", o.output,
                 "file to write, replaced whole (default: stdout)");
    // Called before the options are parsed, so it stores the run without reading them. options is
    // shared by value; common is a reference, read when the run starts and needed until then.
    tides->preparse_callback([options, &common, &run](std::size_t) {
        run = [options, &common] { return runTides(*options, common.dataDirectory); };
    });
}

std::string tidesSummary() {
    return "high and low water each day at a place, from its nearest tide station (quorvale "
           "tides --help)";
}

}  // namespace

const Subcommand tidesSubcommand{"tides", "quorvale tides [OPTIONS]", tidesSummary, addTides};

}  // namespace quorvale
