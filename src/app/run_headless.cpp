/*
 * Replays a key script through the program with no display. The script is read and parsed and the
 * snapshot directory made before a session exists, so unusable input ends with its own status
 * before the program starts. During the run the frontend serves as both keyboard and clock and
 * calls back for snapshots.
 */
#include "app/run_headless.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "app/run_report.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/key_script.h"

namespace quorvale {

int runHeadless(const ProgramSettings& settings, const std::string& keysFile,
                const std::string& snapshotDir) {
    std::string error;
    const std::optional<std::string> script = readKeyScript(keysFile, error);
    if (!script) {
        std::cerr << "quorvale: " << error << "\n";
        return ExitStatus::unusable;
    }
    auto parsed = parseKeyScript(*script);
    if (auto* error = std::get_if<KeyScriptError>(&parsed)) {
        std::cerr << "quorvale: " << error->message() << "\n";
        return ExitStatus::unusable;
    }
    if (!snapshotDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(snapshotDir, error);
        // The error from creating is not consulted: what counts is that a directory is there
        // afterwards.
        if (!std::filesystem::is_directory(snapshotDir)) {
            std::cerr << "quorvale: cannot create snapshot directory " << snapshotDir << "\n";
            return ExitStatus::unusable;
        }
    }
    HeadlessFrontend frontend(std::get<std::vector<KeyPress>>(std::move(parsed)));
    ProgramSession session(frontend, frontend, settings);
    // Built only after the session, whose machine it needs. The callback refers to this local,
    // which outlives the run.
    std::optional<SnapshotWriter> snapshots;
    if (!snapshotDir.empty()) {
        snapshots.emplace(session.machine(), snapshotDir);
        frontend.onSnapshot = [&](const std::string& reason, double time_s) {
            snapshots->write(reason, time_s);
        };
    }
    try {
        const int status = session.run();
        frontend.finish();
        printReport(endOfRunReport(session.machine(), settings));
        return status;
    } catch (const SnapshotFailure& failure) {
        std::cerr << "quorvale: cannot write snapshot " << failure.message << "\n";
        return ExitStatus::unusable;
    }
}

}  // namespace quorvale
