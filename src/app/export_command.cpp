// `quorvale export`: the fishing times of one or many places as a table,
// CSV, JSON, a calendar or a page, from the command line's options.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/data_directory.h"
#include "app/export_options.h"
#include "app/export_output.h"
#include "app/export_period_options.h"
#include "app/export_request.h"
#include "app/export_tides.h"
#include "app/progress_bar.h"
#include "app/say.h"
#include "app/subcommands.h"
#include "export/atomic_file.h"
#include "export/export_run.h"
#include "export/formats.h"
#include "export/tides_beside_days.h"
#include "places/shipped_gazetteer.h"
#include "zones/system_zones.h"

namespace quorvale {

namespace {

// Thrown by writeAll to leave the writing callback, since that callback returns nothing, and
// caught in runExport, which prints the line and picks the exit status.
struct WriteFailed {
    std::string line;
    bool begun = false;  // part of the document was written
};

// Every place computed and written out, with the progress on standard error.
void writeAll(std::ostream& out, const exporting::ExportPlan& plan,
              const exporting::DocumentInfo& info) {
    // The bar is ended before the result is looked at, so that a failure is reported after the bar
    // is finished and not in the middle of it.
    ProgressBar bar = progressBarOnStandardError();
    const exporting::RunEnd end = exporting::writeExport(
        out, plan, info, [&](const exporting::BatchProgress& done) { showProgress(bar, done); });
    endProgress(bar);
    if (!end.done) {
        // A file is written whole or not at all; standard output may hold
        // the places before the one that failed.
        throw WriteFailed{end.whyNot, end.begun};
    }
}

// One calendar file a place, with the progress on standard error.
int writeCalendarDirectory(const ExportOutput& output, const exporting::ExportPlan& plan,
                           const exporting::DocumentInfo& info, std::string& whyNot) {
    // Unlike writeAll this does not throw for a failed place: the status and whyNot go back to
    // runExport, which prints the reason.
    ProgressBar bar = progressBarOnStandardError();
    const int status = writeCalendarFiles(
        output, plan, info, [&](const exporting::BatchProgress& done) { showProgress(bar, done); },
        whyNot);
    endProgress(bar);
    return status;
}

// Goes from options to plan, tides, output and writing, and returns the exit status. Everything
// that can be refused beforehand is settled before the first place is written, so a wrong option
// or an unusable output ends the run without a partial document.
int runExport(const ExportOptions& given, const std::string& dataDirectory) {
    // Comes before any output of this function, as the standard requires for a defined effect.
    // From here on std::cout has a buffer of its own, so text written through printf could appear
    // out of order with it.
    std::ios::sync_with_stdio(false);
    const ExportOptions& options = given;
    ExportSetting setting;
    // A directory given with --dir must exist. The default one is only named here, neither created
    // nor seeded, so an export leaves no new data directory behind; with no usable environment
    // variable the setting stays as it was constructed.
    if (!dataDirectory.empty()) {
        if (const StartStatus checked = checkUserDataDirectory(dataDirectory); !checked.ok()) {
            sayError(checked.error);
            return 2;
        }
        setting.dataDirectory = dataDirectory;
    } else if (const auto fallback = defaultDataDirectory()) {
        setting.dataDirectory = *fallback;
    }
    // True only when the document goes to standard output, by no --output or by "-", and that is a
    // terminal. With --output FILE it is false even in a terminal session.
    setting.outputIsTerminal =
        (options.output.empty() || options.output == "-") && ::isatty(STDOUT_FILENO) == 1;
    // Read once, in seconds since 1970 with a fraction. The planning and the document's stamp both
    // use this value, so they agree even when a run crosses midnight.
    setting.now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The function itself is handed over, not its result, so no gazetteer is loaded at this point.
    setting.gazetteer = places::shippedGazetteer;
    ExportPlanning planning = planExport(options, setting);
    if (!planning.plan) {
        sayError(planning.error);
        return 2;
    }
    // The tides: each place's station chosen, a note for a place without one.
    std::vector<std::string> tideNotes;
    // Works on the plan itself, so it has to come before the const reference below is used and
    // before tideStationLines reads the plan for the document's heading. Any status but 0 ends the
    // run at once.
    if (const int status = chooseExportTides(options, *planning.plan, tideNotes); status != 0)
        return status;
    const exporting::ExportPlan& plan = *planning.plan;
    for (const std::string& note : plan.notes) sayError(note);
    for (const std::string& note : tideNotes) sayError(note);
    // Kept for the end: the skipped lines are listed only after the output was written with status
    // 0, where they are not lost above the progress.
    const auto saySkipped = [&] {
        for (const std::string& line : plan.skipped) sayError("skipped " + line);
    };
    std::string whyNot;
    // An empty result means the output cannot be used, with the reason in whyNot. The outcome also
    // selects the way of writing below: a directory, an open descriptor, or a file.
    const std::optional<ExportOutput> output = exportOutputOf(
        plan.request.output, setting.dataDirectory, whyNot, plan.request.outputDirectory);
    if (!output) {
        sayError(whyNot);
        return 2;
    }
    exporting::DocumentInfo info = exporting::documentInfoFor(plan.request);
    info.tzdataVersion = zones::tzdataVersion();
    info.programVersion = QUORVALE_VERSION;
    // Whole seconds: 1000.75 becomes 1000.
    info.stamp = std::floor(setting.now);
    applyTile(info, planning.tile);
    info.tides = options.tides;
    info.tideStations = exporting::tideStationLines(plan);
    // A run ended by a signal takes its temporary file with it.
    if (output->descriptor < 0) removeOutputTemporaryOnSignals();
    try {
        // A failure arrives in one of two ways. Trouble with the output comes back as a status
        // with whyNot filled in, while a failed place in a single document arrives as WriteFailed.
        const int status =
            output->directory
                ? writeCalendarDirectory(*output, plan, info, whyNot)
                : writeExportOutput(
                      *output, [&](std::ostream& out) { writeAll(out, plan, info); }, whyNot);
        if (status != 0) {
            sayError(whyNot);
            return status;
        }
        saySkipped();
        return 0;
    } catch (const WriteFailed& failure) {
        // The second message needs both conditions: a file is not left half written, and a
        // document that was never begun leaves nothing behind on standard output.
        sayError(failure.line);
        if (failure.begun && output->descriptor >= 0)
            sayError("standard output holds an unfinished document: the places before this one");
        return 2;
    } catch (const std::bad_alloc&) {
        // Has a status of its own instead of 2, so that a caller can tell a run that was too large
        // from options that cannot be used.
        sayError("out of memory while making the output; ask for fewer days or places");
        return exportOutOfRoom;
    }
}

void addExport(CLI::App& app, const CommonOptions& common, SubcommandRun& run) {
    // The reference o is only shorthand for the calls below. The shared pointer captured at the
    // end keeps the object alive, since CLI11 fills it after addExport has returned.
    auto options = std::make_shared<ExportOptions>();
    ExportOptions& o = *options;
    CLI::App* exporting = app.add_subcommand(
        "export", "fishing times of one or many places as " + exporting::formatTitles());
    // --dir may follow the subcommand: "quorvale export --here --dir DIR".
    exporting->fallthrough();
    exporting->set_help_flag("-h,--help", "print this help and exit");
    // --dir is an option of the main program, so CLI11 does not list it among those of export; the
    // footer adds it to the help. Its text has to be kept in step with helpText().
    exporting->footer(
        "  --dir DIR                   the data directory whose LOCFILE.DAT --here reads\n"
        "                              (default: $XDG_DATA_HOME/quorvale, else\n"
        "                              ~/.local/share/quorvale)");
    // A vector option would by default also take the arguments that follow its value. With extra
    // arguments off, each --city takes one value, and TakeAll gathers the repeats: --city Chicago
    // --city "Paris, FR" gives two places.
    exporting
        ->add_option("--city", o.cities,
                     "a place of the world: \"Chicago\",\n\"Springfield, IL\", \"Paris, FR\" "
                     "(may be given\nseveral times)")
        ->type_name("NAME")
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    // The line breaks inside these descriptions are set by hand to fit the help's column, so a
    // changed wording needs its breaks moved too.
    singleOption(*exporting, "--cities", "FILE", o.citiesFile,
                 "file of places, one a line:\na --city text or LAT, LON[, NAME]");
    exporting->add_flag("--skip-bad", o.skipBad,
                        "skip a --cities line that names no place\n(listed at the end)");
    singleOption(*exporting, "--lat", "DEG", o.latitude, "latitude in degrees, north positive");
    singleOption(*exporting, "--lon", "DEG", o.longitude, "longitude in degrees, east positive");
    exporting->add_flag("--here", o.here,
                        "the active location of the data directory's\nLOCFILE.DAT (--dir or the "
                        "default)");
    singleOption(*exporting, "--tz", "ZONE", o.zone, "IANA time zone, such as America/Chicago");
    singleOption(*exporting, "--name", "TEXT", o.name, "the place's name in the output");
    singleOption(*exporting, "--from", "DATE", o.from,
                 "first day, such as 2027-05-01, or today or\ntomorrow (default: today), "
                 "the date on the\nfirst place's clock: its time zone, or the\nclassic "
                 "clock with --method classic");
    singleOption(*exporting, "--to", "DATE", o.to, "last day (default: --days)");
    singleOption(*exporting, "--days", "N", o.days, "number of days (default: 7)");
    exporting->add_flag("--weekend", o.weekend,
                        "this week's Saturday and Sunday on the first\nplace's clock, the next "
                        "ones from Sunday\n18:00 (not with --from, --to, --days, --month)");
    singleOption(*exporting, "--month", "YYYY-MM", o.month,
                 "the whole month, such as 2027-05 (not with\n--from, --to, --days, --weekend)");
    singleOption(*exporting, "--clock", "12|24", o.clock,
                 "times as 17:05 (24, default) or 5:05 PM (12)\nin the table, calendar and "
                 "page; " +
                     std::string(exporting::formatEntry(exporting::Format::csv).name) +
                     " keeps\nits 24-hour times");
    singleOption(*exporting, "--method", "METHOD", o.method, "accurate (default) or classic");
    // The format names in the help come from the format table, so renaming a format there changes
    // these texts along with it. csv is used again for --seconds.
    const std::string table(exporting::formatEntry(exporting::Format::table).name);
    const std::string csv(exporting::formatEntry(exporting::Format::csv).name);
    singleOption(*exporting, "--format", "FORMAT", o.format,
                 exporting::formatNames() + " (default: from\n--output's extension; " + table +
                     " on a terminal,\nelse " + csv + ")");
    singleOption(*exporting, "--rows", "ROWS", o.rows, "CSV rows: days (default) or periods");
    singleOption(*exporting, "--daylight", "yes|no", o.daylight,
                 "classic method: yes or no, the daylight hour\nfrom May to October");
    singleOption(*exporting, "--major-minutes", "N", o.majorMinutes,
                 "width of a major period (120)");
    singleOption(*exporting, "--minor-minutes", "N", o.minorMinutes,
                 "width of a minor period (60)");
    singleOption(*exporting, "--elevation", "M", o.elevation,
                 "metres above sea level (0): the parallax only,\nthe horizon taken at the place's "
                 "own height");
    singleOption(*exporting, "--height-above-horizon", "M", o.heightAboveHorizon,
                 "metres of the eye above an open sea horizon\n(0): its dip, 1.76' x sqrt(M), "
                 "makes rises\nearlier and sets later");
    exporting->add_flag("--seconds", o.seconds,
                        csv + ": times to the second (default: the minute)");
    singleOption(*exporting, "-o,--output", "FILE|DIR/", o.output,
                 "file to write, replaced whole (default: stdout);\na calendar of several "
                 "places: a directory,\none file a place");
    exporting->add_flag("--tides", o.tides,
                        "each day's high and low water beside its periods,\nfrom the nearest "
                        "tide station within 50 km");
    singleOption(*exporting, "--units", "m|ft", o.units,
                 "the tides' heights in metres or feet (default:\nfeet for US places, else "
                 "metres)");
    singleOption(*exporting, "--jobs", "N", o.jobs,
                 "places computed at once (default: the CPUs\nthis process may use)");
    // The parsed tile comes back from planExport as planning.tile, and runExport applies it to the
    // document's info before anything is written.
    singleOption(
        *exporting, "--tile", "I/N", o.tile,
        "the I-th of N equal parts of --cities' places;\nthe N outputs joined in order are "
        "one run's");
    // Adds its options to the same subcommand and the same o, so it must run before the parse,
    // like the calls above.
    addPeriodOptions(*exporting, o);
    // The callback runs before the arguments of export are read, when a --dir later on the line is
    // still unknown. common is therefore captured by reference and its dataDirectory read only
    // when run is called.
    exporting->preparse_callback([options, &common, &run](std::size_t) {
        run = [options, &common] { return runExport(*options, common.dataDirectory); };
    });
}

std::string exportSummary() {
    return "fishing times for any place as " + exporting::formatTitles() +
           " (quorvale export --help)";
}

}  // namespace

// The summary is passed as a function, so formatTitles() is called when the help is made and not
// while global objects are still being initialised.
const Subcommand exportSubcommand{"export", "quorvale export [OPTIONS]", exportSummary, addExport};

}  // namespace quorvale
