#pragma once
// Runs the whole program in memory on a key script, as the headless runner
// does, and keeps every snapshot: what a person would have seen at each key
// wait and pause.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_session.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/key_script.h"
#include "platform/headless/snapshot.h"
#include "support/locations.h"
#include "support/temp_dir.h"

namespace quorvale::testing {

// A printer that keeps its jobs in memory.
class MemoryPrinter final : public PrinterSink {
  public:
    void writeJobPart(const std::string& lines) override { job += lines; }
    void finishJob() override {
        printed += job;
        job.clear();
    }
    void abandonJob() override { job.clear(); }
    std::string printed;  // the finished jobs
    std::string job;      // the job being printed
};

struct ProgramRun {
    std::vector<nlohmann::json> snapshots;
    int status = 0;  // 0 after EXIT TO DOS, 3 when the keys ran out

    const nlohmann::json& last() const { return snapshots.back(); }
    // The snapshot of the last key wait (the script ran out there).
    const nlohmann::json& lastKeyWait() const {
        for (auto it = snapshots.rbegin(); it != snapshots.rend(); ++it)
            if ((*it)["reason"] == "key") return *it;
        return snapshots.back();
    }
};

inline std::vector<KeyPress> keysOf(std::string_view script) {
    auto parsed = parseKeyScript(script);
    return std::get<std::vector<KeyPress>>(parsed);
}

// A machine with its data directory, ready to run scripts.
struct TestMachine {
    TempDir dir;
    MemoryPrinter printer;
    OsFileCalls* os = nullptr;                 // fault injection; null for the real calls
    PrinterSink* printerSink = nullptr;        // another printer; null for the memory printer
    TimesSource times = classicTimesSource();  // where the chart and the table get their times
    TimesSource accurateTimes = {};            // what the menu's times key switches to; none

    ProgramRun run(std::string_view script, bool keepSnapshots = true) {
        ProgramRun result;
        HeadlessFrontend frontend(keysOf(script));
        ProgramSession session(frontend, frontend,
                               {.dataDirectory = dir.path(),
                                .printer = {},
                                .printerSink = printerSink ? printerSink : &printer,
                                .fileCalls = os,
                                .times = times,
                                .accurateTimes = accurateTimes});
        const Machine& machine = session.machine();
        uint64_t bellsShown = 0;
        if (keepSnapshots) {
            frontend.onSnapshot = [&](const std::string& reason, double time_s) {
                result.snapshots.push_back(
                    snapshotJson(machine, static_cast<int>(result.snapshots.size()) + 1, reason,
                                 time_s, machine.text.bells - bellsShown));
                bellsShown = machine.text.bells;
            };
        }
        result.status = session.run();
        frontend.finish();
        return result;
    }
};

// The text of a snapshot's row (1 to 25) from a column (1 to 80), as UTF-8.
inline std::string rowText(const nlohmann::json& snap, int row) {
    return snap["text"][row - 1].get<std::string>();
}
inline std::string textAt(const nlohmann::json& snap, int row, int column, std::size_t length) {
    // Snapshot rows are UTF-8; tests compare ASCII regions.
    return rowText(snap, row).substr(column - 1, length);
}
inline int fgAt(const nlohmann::json& snap, int row, int column) {
    return snap["fg"][row - 1][column - 1].get<int>();
}
inline int bgAt(const nlohmann::json& snap, int row, int column) {
    return snap["bg"][row - 1][column - 1].get<int>();
}

}  // namespace quorvale::testing
