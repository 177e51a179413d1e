#pragma once
// The headless runner: keys from a script, a virtual clock, the screens only
// in memory, a snapshot at every key wait, every pause and at the end.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"

namespace quorvale {

// The script ran out while the program waited for a key.
struct ScriptExhausted {};

class HeadlessFrontend final : public Keyboard, public Clock {
  public:
    explicit HeadlessFrontend(std::vector<KeyPress> keys) : keys_(std::move(keys)) {}
    // Called with (reason, virtual seconds) at every key wait, pause and at the end.
    std::function<void(const std::string& reason, double time_s)> onSnapshot;

    KeyPress waitKey() override;
    void pause(int pause_ms) override;
    void finish() { snapshot("end"); }

    double time_s() const { return static_cast<double>(time_ms_) / 1000.0; }
    std::size_t keysLeft() const { return keys_.size() - next_; }

  private:
    void snapshot(const std::string& reason) {
        if (onSnapshot) onSnapshot(reason, time_s());
    }
    std::vector<KeyPress> keys_;
    std::size_t next_ = 0;
    uint64_t time_ms_ = 0;
};

// A snapshot or its picture could not be written whole.
struct SnapshotFailure {
    std::string message;  // the file and the reason
};

// Writes the numbered JSON snapshots of a machine into a directory, each
// with its PNG picture beside it. A file that cannot be written throws
// SnapshotFailure.
class SnapshotWriter {
  public:
    SnapshotWriter(const Machine& machine, std::string directory)
        : machine_(machine), directory_(std::move(directory)) {}
    void write(const std::string& reason, double time_s);
    int count() const { return index_; }

  private:
    const Machine& machine_;
    std::string directory_;
    int index_ = 0;
    uint64_t bellsShown_ = 0;
};

}  // namespace quorvale
