/*
 * Builds the closing lines from what the machine recorded during the run: its shown failures and
 * its count of printed lines. Each failure is put into words from its position, which says what
 * was being done, and its cause or code, which says what went wrong. A separate probe of the
 * location file adds a warning when no save failure has been reported. Building the lines is kept
 * apart from writing them, so that a caller can close its display in between.
 */
#include "app/run_report.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "core/error_positions.h"
#include "core/number_text.h"
#include "locations/city_file.h"
#include "locations/location_file.h"

namespace quorvale {

namespace {

bool isCommand(const std::string& printer) { return !printer.empty() && printer[0] == '|'; }

// "|lp -d office" becomes "printer command 'lp -d office'", without the bar; a spool file keeps
// its path as given.
std::string printerName(const std::string& printer) {
    if (isCommand(printer)) return "printer command '" + printer.substr(1) + "'";
    return "printer " + printer;
}

// What the step at an error position concerns, for the report's line.
std::string subjectAt(int position, const Files& files, const ProgramSettings& settings) {
    // Several positions can share one subject: opening and reading the city file both name that
    // file, and a write and the end of a print job both name the printer. A position with no case
    // of its own is still reported, by its number.
    switch (position) {
        case ErrorPosition::locationSave:
            return "saving the location file " + dataPath(files, locationFileName);
        case ErrorPosition::locationRead:
            return "reading the location file " + dataPath(files, locationFileName);
        case ErrorPosition::cityFileOpen:
        case ErrorPosition::cityFileRead:
            return "city file " + dataPath(files, cityFileName);
        case ErrorPosition::printerWrite:
        case ErrorPosition::printerJobEnd:
            // The setting is empty when the caller supplied its own sink without naming a printer,
            // and then there is no name to show.
            return settings.printer.empty() ? std::string("printer")
                                            : printerName(settings.printer);
        case ErrorPosition::numberConversion:
            return "converting a number";
        case ErrorPosition::chartArithmetic:
            return "computing the forecast chart";
        case ErrorPosition::dateArithmetic:
            return "computing the dates";
        case ErrorPosition::memory:
            return "memory";
        default:
            return "line " + std::to_string(position);
    }
}

std::string failureLine(const ShownFailure& shown, const Files& files,
                        const ProgramSettings& settings) {
    const PlatformFailure& f = shown.failure;
    // The failure's own cause is preferred, and the general meaning of the code stands in when it
    // is empty. A failure shown three times reads "quorvale: memory: out of memory (error N at P,
    // 3 times)", with N the code and P the position; the count is left out for a single one.
    std::string line = "quorvale: " + subjectAt(f.errorPosition, files, settings) + ": " +
                       (f.cause.empty() ? errorCodeMeaning(f.errorCode) : f.cause) + " (error " +
                       std::to_string(f.errorCode) + " at " + std::to_string(f.errorPosition);
    if (shown.times > 1) line += ", " + std::to_string(shown.times) + " times";
    return line + ")";
}

// The location is written back at every start; where that cannot be done, the
// start counts the file as unusable and asks for the location again.
std::string locationFileUnwritable(const Files& files) {
    const std::string path = dataPath(files, locationFileName);
    // An empty data directory stands for the current one, and access needs a name for it.
    const std::string directory = files.directory.empty() ? "." : files.directory;
    int error = 0;
    // An existing file must itself be writable. When it is missing or writable, the directory is
    // tested instead, for the write and search permission needed to create files in it. A missing
    // file alone is therefore no error: its errno is never copied. Each copy follows directly on
    // the failed access, before another call can change errno.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        error = errno;
    else if (::access(directory.c_str(), W_OK | X_OK) != 0)
        error = errno;
    if (error == 0) return {};
    return "quorvale: the location file " + path + " cannot be written (" + std::strerror(error) +
           "): the location is asked for at every start and not kept; make the file and its "
           "directory writable, or use --dir";
}

}  // namespace

// Used for failures that carry no cause of their own. An unlisted code still gives a text, "error"
// and its number, so the result is never empty.
std::string errorCodeMeaning(int code) {
    switch (code) {
        case ErrorCode::illegalArgument:
            return "illegal function call";
        case ErrorCode::overflow:
            return "overflow";
        case ErrorCode::outOfMemory:
            return "out of memory";
        case ErrorCode::divisionByZero:
            return "division by zero";
        case ErrorCode::printerTimeout:
            return "the printer does not answer";
        case ErrorCode::printerOutOfPaper:
            return "the printer is out of paper (disk full)";
        case ErrorCode::fileNotFound:
            return "file not found";
        case ErrorCode::deviceIoError:
            return "device I/O error";
        case ErrorCode::diskFull:
            return "disk full";
        case ErrorCode::inputPastEnd:
            return "input past the end of the file";
        case ErrorCode::badFileName:
            return "bad file name";
        case ErrorCode::tooManyFiles:
            return "too many open files";
        case ErrorCode::deviceUnavailable:
            return "device unavailable";
        case ErrorCode::permissionDenied:
            return "permission denied";
        case ErrorCode::diskNotReady:
            return "disk not ready";
        case ErrorCode::diskMediaError:
            return "disk media error";
        case ErrorCode::pathFileAccessError:
            return "path/file access error";
        case ErrorCode::pathNotFound:
            return "path not found";
        default:
            return "error " + std::to_string(code);
    }
}

// The order is fixed: failures as the machine recorded them, then the location file warning, then
// the printed lines. An uneventful run with nothing printed gives an empty list.
std::vector<std::string> endOfRunReport(const Machine& machine, const ProgramSettings& settings) {
    std::vector<std::string> lines;
    bool saveFailed = false;
    for (const ShownFailure& shown : machine.shownFailures) {
        lines.push_back(failureLine(shown, machine.files, settings));
        // Remembered so that the probe below does not tell the user a second time about a location
        // file whose saving already failed.
        saveFailed = saveFailed || shown.failure.errorPosition == ErrorPosition::locationSave;
    }
    // Only for the real files: a test's injected file calls say nothing of them.
    if (!saveFailed && machine.files.os == &systemFileCalls()) {
        if (std::string line = locationFileUnwritable(machine.files); !line.empty())
            lines.push_back(std::move(line));
    }
    const long printed = machine.printer.linesPrinted;
    // The count alone is not enough: with a caller's sink and no printer named, there is no
    // destination to put in the line.
    if (printed > 0 && !settings.printer.empty()) {
        const std::string where = isCommand(settings.printer)
                                      ? "the command '" + settings.printer.substr(1) + "'"
                                      : settings.printer;
        // The count is grouped for reading and the noun follows it: exactly 1 gives "line", and
        // more give "lines".
        lines.push_back("quorvale: printed " + withThousands(printed) +
                        (printed == 1 ? " line to " : " lines to ") + where);
    }
    return lines;
}

void printReport(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) std::cerr << line << "\n";
}

}  // namespace quorvale
