/*
 * Turns an --output text into an open descriptor, a file path or a directory, and writes the
 * document there. exportOutputOf decides the kind and checks it without writing; the ExportOutput
 * it returns is what writeExportOutput or writeCalendarFiles then acts on, with descriptor -1
 * meaning that path counts. Failures travel as one line in whyNot together with an exit status,
 * where a lack of room is kept apart from other errors. removeOutputTemporaryOnSignals covers a
 * run cut short while a temporary file exists.
 */
#include "app/export_output.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "export/atomic_file.h"
#include "export/calendar_files.h"
#include "export/place_documents.h"
#include "platform/shown_text.h"
#include "platform/whole_file.h"

namespace quorvale {

namespace {

// "/dev/fd/7" -> 7; none for any other text.
std::optional<int> descriptorNamed(const std::string& output) {
    // An empty text counts as standard output here, so exportOutputOf does not go on to check it
    // as a file path.
    if (output.empty() || output == "-" || output == "/dev/stdout") return 1;
    if (output == "/dev/stderr") return 2;
    for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
        const std::string_view start(prefix);
        // At most six digits are taken, so the sum below cannot overflow an int; a longer number,
        // or none at all, ends as no descriptor and is then treated as a file path.
        if (!output.starts_with(start) || output.size() == start.size() ||
            output.size() > start.size() + 6)
            continue;
        int fd = 0;
        for (char c : output.substr(start.size())) {
            if (c < '0' || c > '9') return std::nullopt;
            fd = fd * 10 + (c - '0');
        }
        return fd;
    }
    return std::nullopt;
}

// Compares device and inode, not text, so a link or another spelling of the path is still
// recognised. False when either file cannot be examined, which lets a new output file pass.
bool sameFile(const std::string& a, const std::string& b) {
    struct stat first {
    }, second{};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string fileProblem(const std::string& given, const std::string& dataDirectory) {
    namespace fs = std::filesystem;
    // The path as a terminal may show it: no control bytes, not too long.
    const std::string output = shownText(given, 160);
    // PATH_MAX counts the terminating null byte, so a text of exactly that length is already
    // refused.
    if (given.size() >= PATH_MAX)
        return "--output: the path is too long (" + std::to_string(given.size()) +
               " bytes; at most " + std::to_string(PATH_MAX - 1) + ")";
    std::error_code error;
    const fs::path target(given);
    if (!dataDirectory.empty())
        for (const char* name : {"LOCFILE.DAT", "CITY_LOC.DAT"})
            if (sameFile(given, dataDirectory + "/" + name))
                return "--output " + output + " is the data directory's " + name +
                       "; give another file";
    const fs::file_status status = fs::status(target, error);
    if (fs::is_directory(status)) return "--output " + output + " is a directory; give a file name";
    if (fs::exists(status)) {
        if (::access(given.c_str(), W_OK) != 0)
            return "--output " + output + " cannot be written: " + std::strerror(errno);
        // A pipe or a device is done here. A regular file goes on to the directory checks, since
        // replacing it whole needs a directory that takes new files.
        if (!fs::is_regular_file(status)) return {};
    }
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    if (!fs::is_directory(directory, error))
        return "--output " + output + ": no directory " + shownText(directory.string(), 160);
    if (::access(directory.c_str(), W_OK) != 0)
        return "--output " + output + ": cannot write in " + shownText(directory.string(), 160) +
               ": " + std::strerror(errno);
    return {};
}

// A full disk, an exhausted quota and a file grown past the size limit share the exit status
// exportOutOfRoom.
bool outOfRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Restores the default action before raising the signal again; without that the raise would lead
// back here, and the process would not end of the signal as its parent expects.
void endOfSignal(int signal) {
    removeTemporaryInProgress();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

std::optional<ExportOutput> exportOutputOf(const std::string& output,
                                           const std::string& dataDirectory, std::string& whyNot,
                                           bool directory) {
    ExportOutput chosen;
    if (directory) {
        // "out//" becomes "out", while "/" alone is kept.
        std::string path = output;
        while (path.size() > 1 && path.back() == '/') path.pop_back();
        // Creating files in a directory takes both write and search permission; a missing
        // directory fails here too.
        if (::access(path.c_str(), W_OK | X_OK) != 0) {
            whyNot = "--output " + shownText(output, 160) +
                     ": cannot write in it: " + std::strerror(errno);
            return std::nullopt;
        }
        chosen.descriptor = -1;
        chosen.path = path;
        chosen.directory = true;
        return chosen;
    }
    if (const std::optional<int> fd = descriptorNamed(output)) {
        // Asks only whether the descriptor is open; nothing is written or opened.
        if (::fcntl(*fd, F_GETFD) < 0) {
            whyNot = "--output " + output + ": descriptor " + std::to_string(*fd) + " is not open";
            return std::nullopt;
        }
        chosen.descriptor = *fd;
        return chosen;
    }
    whyNot = fileProblem(output, dataDirectory);
    if (!whyNot.empty()) return std::nullopt;
    chosen.descriptor = -1;
    chosen.path = output;
    return chosen;
}

int writeExportOutput(const ExportOutput& output, const std::function<void(std::ostream&)>& write,
                      std::string& whyNot) {
    if (output.descriptor >= 0) {
        const int error = writeToDescriptor(systemFileCalls(), output.descriptor, write);
        if (error == 0 || error == EPIPE) return 0;
        whyNot = std::string("cannot write to ") +
                 (output.descriptor == 1 ? std::string("standard output")
                                         : "descriptor " + std::to_string(output.descriptor)) +
                 ": " + std::strerror(error);
        return outOfRoom(error) ? exportOutOfRoom : 2;
    }
    int error = 0;
    if (exporting::writeFileAtomically(output.path, write, whyNot, systemFileCalls(), &error))
        return 0;
    return outOfRoom(error) ? exportOutOfRoom : 2;
}

int writeCalendarFiles(const ExportOutput& output, const exporting::ExportPlan& plan,
                       const exporting::DocumentInfo& info,
                       const std::function<void(const exporting::BatchProgress&)>& progress,
                       std::string& whyNot) {
    std::vector<std::string> placeNames;
    for (const exporting::RequestPlace& place : plan.request.places)
        placeNames.push_back(place.name);
    // Runs parallel to the plan's places, so one index picks both the place and its file name.
    const std::vector<std::string> names = exporting::calendarFileNames(placeNames);
    // With the root emptied, the join below gives "/name" instead of "//name".
    const std::string directory = output.path == "/" ? "" : output.path;
    // The names are the program's own: never written through a link or
    // into a pipe or a device that took one.
    WholeWriteRules rules;
    rules.links = LinkRule::refuse;
    rules.notRegular = NotRegular::replace;
    rules.newMode = modeThroughUmask(0666);
    // Kept outside the callback so that the exit status can be told from it after the run. It
    // stays 0 when a place could not be built, and that ends as 2.
    int error = 0;
    const exporting::RunEnd end = exporting::writePlaceDocuments(
        plan, info,
        [&](std::size_t i, const exporting::PlaceDocument& document, std::string& why) {
            const std::string path = directory + "/" + names[i];
            removeAbandonedTemporaries(path);
            error = writeWholeFile(systemFileCalls(), path, rules, document);
            if (error == 0) return true;
            why = "cannot write " + shownText(path, 160) + ": " +
                  (error == ELOOP ? std::string("it is a link, and a calendar file replaces none")
                                  : std::string(std::strerror(error)));
            return false;
        },
        progress);
    if (end.done) return 0;
    whyNot = end.whyNot;
    return outOfRoom(error) ? exportOutOfRoom : 2;
}

void removeOutputTemporaryOnSignals() {
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, endOfSignal);
}

}  // namespace quorvale
