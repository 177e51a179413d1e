#pragma once
// Where `quorvale export` writes its document, and how a run's end becomes
// its exit status: standard output or a descriptor it names is written as
// it is; a file is replaced whole or not at all; the data directory's own
// files are never an output.
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "export/export_plan.h"
#include "export/place_batch.h"

namespace quorvale {

// The exit statuses of the export besides 0 (done) and 2 (bad input or an
// output that cannot be written), and 128 + n for a signal.
inline constexpr int exportOutOfRoom = 4;  // out of memory or a full disk met while running

struct ExportOutput {
    // The descriptor written as it is: standard output for "" and "-", and
    // for "/dev/stdout", "/dev/stderr", "/dev/fd/N" and "/proc/self/fd/N" the
    // descriptor it names, never opened again; -1 for a file.
    int descriptor = 1;
    std::string path;        // the file, when descriptor is -1
    bool directory = false;  // path is a directory: one calendar file a place in it
};

// The output an --output text names (empty for standard output), or the one
// line that says why it cannot be used: a descriptor that is not open, a
// directory, a file that cannot be written, a directory that is missing, or
// LOCFILE.DAT or CITY_LOC.DAT of the data directory.
// With directory set, output is a directory to write in (the plan's
// outputDirectory), refused where it cannot be written.
std::optional<ExportOutput> exportOutputOf(const std::string& output,
                                           const std::string& dataDirectory, std::string& whyNot,
                                           bool directory = false);

// Writes the document to the output; the exit status: 0, 2 when the file
// cannot be made or replaced, exportOutOfRoom for a full disk or a quota met
// while writing. A closed pipe ends the run quietly (0). Anything else is
// said in one line in whyNot.
int writeExportOutput(const ExportOutput& output, const std::function<void(std::ostream&)>& write,
                      std::string& whyNot);

// The plan's calendar into the directory output.path, one file a place,
// named by calendarFileNames (export/calendar_files.h), each replaced whole
// or not at all and never through a link (writePlaceDocuments in
// export/place_documents.h); progress as the places are built. The exit
// status as writeExportOutput gives it, with its line in whyNot; the first
// place or file that fails ends the run, the files before it written.
int writeCalendarFiles(const ExportOutput& output, const exporting::ExportPlan& plan,
                       const exporting::DocumentInfo& info,
                       const std::function<void(const exporting::BatchProgress&)>& progress,
                       std::string& whyNot);

// Removes the temporary file of an output being written when the run is
// ended by SIGINT, SIGTERM, SIGHUP or SIGQUIT, and ends it of that signal.
void removeOutputTemporaryOnSignals();

}  // namespace quorvale
