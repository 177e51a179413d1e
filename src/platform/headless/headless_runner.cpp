/*
 * Plays scripted keys against a clock that only pause() moves forward, with a snapshot asked for
 * before a key is handed over and before a pause is counted. SnapshotWriter turns each request
 * into a numbered JSON and PNG pair.
 */
#include "platform/headless/headless_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "platform/failure.h"
#include "platform/headless/png_snapshot.h"
#include "platform/headless/snapshot.h"

namespace quorvale {

KeyPress HeadlessFrontend::waitKey() {
    // Taken before the check, so the screen that found the script empty is recorded too.
    snapshot("key");
    if (next_ >= keys_.size()) throw ScriptExhausted{};
    return keys_[next_++];
}

void HeadlessFrontend::pause(int pause_ms) {
    snapshot("pause");
    time_ms_ += static_cast<uint64_t>(pause_ms);
}

void SnapshotWriter::write(const std::string& reason, double time_s) {
    ++index_;
    // Only the bells since the previous snapshot: 5 now after 3 then gives 2.
    const uint64_t bells = machine_.text.bells - bellsShown_;
    bellsShown_ = machine_.text.bells;
    char name[32];
    std::snprintf(name, sizeof name, "/%04d.json", index_);
    const std::string jsonPath = directory_ + name;
    std::ofstream out(jsonPath, std::ios::binary);
    out << snapshotJson(machine_, index_, reason, time_s, bells).dump() << '\n';
    out.close();
    if (!out) throw SnapshotFailure{jsonPath + ": " + std::strerror(errno)};
    // The picture beside it: what the window would show at this moment.
    std::snprintf(name, sizeof name, "/%04d.png", index_);
    if (std::string error = writePngSnapshot(directory_ + name, machine_); !error.empty())
        throw SnapshotFailure{directory_ + name + ": " + error};
}

}  // namespace quorvale
