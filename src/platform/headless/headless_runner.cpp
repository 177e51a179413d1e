#include "platform/headless/headless_runner.h"

#include <cstdio>
#include <fstream>

#include "platform/failure.h"
#include "platform/headless/png_snapshot.h"
#include "platform/headless/snapshot.h"

namespace quorvale {

KeyPress HeadlessFrontend::waitKey() {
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
    const uint64_t bells = machine_.text.bells - bellsShown_;
    bellsShown_ = machine_.text.bells;
    char name[32];
    std::snprintf(name, sizeof name, "/%04d.json", index_);
    std::ofstream out(directory_ + name, std::ios::binary);
    out << snapshotJson(machine_, index_, reason, time_s, bells).dump() << '\n';
    // The picture beside it: what the window would show at this moment.
    std::snprintf(name, sizeof name, "/%04d.png", index_);
    writePngSnapshot(directory_ + name, machine_);
}

}  // namespace quorvale
