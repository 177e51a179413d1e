/*
 * Runs the export and cities commands and turns their ends into exit statuses. runExport settles
 * the data directory, has the options planned, checks the output and then lets writeAll build the
 * places and write them in request order, to standard output or into a file replaced whole. A
 * place that fails is thrown as BatchFailed through the writing code and reported in runExport.
 * Both commands share one gazetteer, loaded on first use, and send their complaints to standard
 * error so that they stay out of the document.
 */
#include "app/export_run.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <sstream>

#include "app/data_directory.h"
#include "app/export_request.h"
#include "app/place_batch.h"
#include "app/progress_bar.h"
#include "export/accurate_places.h"
#include "export/atomic_file.h"
#include "export/classic_places.h"
#include "export/formats.h"
#include "export/writer_text.h"
#include "export/writers.h"
#include "places/fold_name.h"
#include "places/places.h"
#include "zones/system_zones.h"

namespace quorvale {

namespace {

// Follows the link Linux keeps to the running program. A failure gives an empty text instead of an
// exception.
std::string runningExecutable() {
    std::error_code failure;
    const std::filesystem::path executable =
        std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::string() : executable.string();
}

// The shipped gazetteer, found from the executable, read once.
const places::Gazetteer* shippedGazetteer(std::string& whyNot) {
    // The statics keep the outcome for the whole process, a failure included: later calls do not
    // try again but report the same reason. The pointer returned stays valid because the gazetteer
    // is never replaced.
    static std::once_flag once;
    static std::optional<places::Gazetteer> gazetteer;
    static std::string reason;
    std::call_once(once, [] {
        const std::vector<std::string> candidates = places::gazetteerPlaces(runningExecutable());
        for (const std::string& path : candidates) {
            // The first candidate that exists decides. If it cannot be loaded, the ones after it
            // are not tried, and reason holds what loadGazetteer said.
            if (!std::filesystem::exists(path)) continue;
            gazetteer = places::loadGazetteer(path, reason);
            return;
        }
        reason = "cannot find the gazetteer " + std::string(places::gazetteerFileName) +
                 (candidates.empty() ? "" : " (looked for " + candidates.front() + ")");
    });
    if (!gazetteer) whyNot = reason;
    return gazetteer ? &*gazetteer : nullptr;
}

void sayError(const std::string& line) { std::cerr << "quorvale: " << line << "\n"; }

// Before the work starts: a file that will surely not be written is said at once.
std::string outputProblem(const std::string& output) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path target(output);
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status)) return "--output " + output + " is a directory; give a file name";
    if (fs::exists(status)) {
        if (::access(output.c_str(), W_OK) != 0)
            return "--output " + output + " cannot be written: " + std::strerror(errno);
        if (!fs::is_regular_file(status)) return {};
    }
    // A bare name such as "out.csv" has no parent path and is looked for in the current directory.
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(directory, error))
        return "--output " + output + ": no directory " + directory.string();
    if (::access(directory.c_str(), W_OK) != 0)
        return "--output " + output + ": cannot write in " + directory.string() + ": " +
               std::strerror(errno);
    return {};
}

// Carries a failed place out of writeAll, which may be running inside the callback of
// writeFileAtomically, up to runExport.
struct BatchFailed {
    std::string line;
};

// Every place computed and written out on all cores, in the order given.
void writeAll(std::ostream& out, const ExportPlan& plan, const exporting::Writer& writer,
              const exporting::DocumentInfo& info) {
    const exporting::Request& request = plan.request;
    writer.begin(out, info);
    ProgressBar bar = progressBarOnStandardError();
    // Called from several threads, so it only reads the request and the plan and collects its text
    // in a stream of its own; out is left to deliver.
    const auto make = [&](std::size_t i) {
        const exporting::PlaceBuild build =
            request.method == exporting::Method::classic
                ? exporting::buildClassicPlace(request, request.places[i])
                : exporting::buildAccuratePlace(request, request.places[i], plan.zones[i]);
        MadePlace made;
        if (!build.record) {
            made.whyNot = build.whyNot;
            return made;
        }
        std::ostringstream text;
        exporting::writePlace(text, writer, info, *build.record, i);
        made.text = std::move(text).str();
        return made;
    };
    const auto deliver = [&](std::size_t, const std::string& text) { out << text; };
    const auto progress = [&](const BatchProgress& done) { showProgress(bar, done); };
    std::string whyNot;
    std::size_t failed = 0;
    const bool made = makeInOrder(request.places.size(), make, deliver, progress, whyNot, failed);
    // Ended before the throw as well, so that the error line does not land on an unfinished bar.
    endProgress(bar);
    // Leaves without writer.end, so a document on standard output stops after the places already
    // delivered.
    if (!made) throw BatchFailed{request.places[failed].name + ": " + whyNot};
    writer.end(out, info);
}

}  // namespace

int runExport(const ExportOptions& given, const std::string& dataDirectory) {
    // Has to come before the first use of the standard streams to have a reliable effect.
    std::ios::sync_with_stdio(false);
    ExportOptions options = given;
    if (options.output == "-") options.output.clear();  // standard output, as usual
    ExportSetting setting;
    // A directory given by the user is checked and can end the run. The default one is taken
    // unchecked, and having none is no error here: herePlace refuses later if it is needed.
    if (!dataDirectory.empty()) {
        if (const StartStatus checked = checkUserDataDirectory(dataDirectory); !checked.ok()) {
            sayError(checked.error);
            return 2;
        }
        setting.dataDirectory = dataDirectory;
    } else if (const auto fallback = defaultDataDirectory()) {
        setting.dataDirectory = *fallback;
    }
    // With a file as output this is false even when the command runs in a terminal.
    setting.outputIsTerminal = options.output.empty() && ::isatty(STDOUT_FILENO) == 1;
    setting.now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    setting.gazetteer = shippedGazetteer;
    const ExportPlanning planning = planExport(options, setting);
    if (!planning.plan) {
        sayError(planning.error);
        return 2;
    }
    const ExportPlan& plan = *planning.plan;
    for (const std::string& note : plan.notes) sayError(note);
    if (!plan.request.output.empty()) {
        if (const std::string problem = outputProblem(plan.request.output); !problem.empty()) {
            sayError(problem);
            return 2;
        }
    }
    const exporting::Writer& writer = exporting::formatEntry(plan.request.format).writer;
    exporting::DocumentInfo info = exporting::documentInfoFor(plan.request);
    info.tzdataVersion = zones::tzdataVersion();
    info.programVersion = QUORVALE_VERSION;
    info.stamp = std::floor(setting.now);
    try {
        if (plan.request.output.empty()) {
            writeAll(std::cout, plan, writer, info);
            // Output may still sit in the buffer, and a failed write shows in the stream's state
            // only after the flush.
            std::cout.flush();
            if (!std::cout) {
                sayError("cannot write to standard output");
                return 1;
            }
            return 0;
        }
        std::string whyNot;
        if (!exporting::writeFileAtomically(
                plan.request.output, [&](std::ostream& out) { writeAll(out, plan, writer, info); },
                whyNot)) {
            sayError(whyNot);
            return 2;
        }
    } catch (const BatchFailed& failure) {
        // Pushes out what was already written before the error line appears; without output on
        // standard output it changes nothing.
        std::cout.flush();
        sayError(failure.line);
        return 2;
    }
    return 0;
}

int runCities(const std::vector<std::string>& query) {
    std::string text;
    // Joins the words with single spaces, so a name of several words needs no quotes.
    for (const std::string& word : query) text += (text.empty() ? "" : " ") + word;
    // Tests the folded name, so a text that folds to nothing is refused before the gazetteer is
    // loaded.
    if (places::foldName(text).empty()) {
        sayError("cities needs a place's name, such as quorvale cities Springfield");
        return 2;
    }
    std::string whyNot;
    const places::Gazetteer* gazetteer = shippedGazetteer(whyNot);
    if (!gazetteer) {
        sayError(whyNot);
        return 2;
    }
    const std::vector<const places::WorldPlace*> found = places::findPlaces(*gazetteer, text);
    if (found.empty()) {
        sayError("no place matches '" + text + "'");
        return 1;
    }
    constexpr std::size_t shown = 40;
    const std::size_t count = std::min(found.size(), shown);
    // Name, latitude, longitude, population and zone in aligned columns; a
    // name's width counts its characters, not its bytes.
    std::vector<std::string> titles;
    std::size_t widest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        titles.push_back(placeTitle(*gazetteer, *found[i]));
        widest = std::max(widest, exporting::characterCount(titles.back()));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const places::WorldPlace& place = *found[i];
        char numbers[96];
        // Nine characters just hold the widest coordinate, "-180.0000". The cast makes the
        // population match the format whatever its integer type is.
        std::snprintf(numbers, sizeof numbers, "  %9.4f  %9.4f  %10lld  ", place.latitudeDeg,
                      place.longitudeDeg, static_cast<long long>(place.population));
        // The padding cannot go below zero, since widest was taken over these same titles: with a
        // widest of 20, a title of 14 characters gets 6 spaces.
        std::cout << titles[i] << std::string(widest - exporting::characterCount(titles[i]), ' ')
                  << numbers << place.zone << "\n";
    }
    // With 57 matches, 40 are listed and this says that 17 more were found.
    if (found.size() > shown)
        std::cout << "... and " << found.size() - shown << " more; add a region or country\n";
    return 0;
}

}  // namespace quorvale
