#pragma once
// What the benchmark programs share: a data directory with a location, a
// pseudo-terminal that swallows what is written to it, the program's memory
// as the kernel counts it, and a frontend that plays keys and shows every
// screen through the terminal writer, timing each key.
#include <chrono>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/terminal/screen_writer.h"

namespace quorvale::bench {

// River, latitude 40, longitude -90, daylight time observed: the location of
// the worked examples.
inline constexpr const char* riverLocation = "River\r\n 40 \r\n-90 \r\nY\r\nYes\r\n";

// A fresh directory holding LOCFILE.DAT; removed with its contents at the end.
// In memory (on tmpfs, /dev/shm, where it can be written) the write-back of
// LOCFILE.DAT costs no flush to a disk.
class DataDirectory {
  public:
    explicit DataDirectory(bool inMemory = false);
    ~DataDirectory();
    DataDirectory(const DataDirectory&) = delete;
    DataDirectory& operator=(const DataDirectory&) = delete;
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

// The two ends of a pseudo-terminal of 25 x 80; a thread reads and drops all
// that reaches the terminal's side, as a terminal emulator would, so writes
// never block on a full buffer.
class DrainedPty {
  public:
    DrainedPty();
    ~DrainedPty();
    DrainedPty(const DrainedPty&) = delete;
    DrainedPty& operator=(const DrainedPty&) = delete;
    // The program's side.
    int fd() const { return program_; }
    // Writes all of bytes, as the terminal frontend does.
    void write(const std::string& bytes) const;

  private:
    int program_ = -1;
    int terminal_ = -1;
    std::thread drain_;
};

// Resident memory of this process now and at its peak, in KiB.
int64_t residentKiB();
int64_t peakResidentKiB();

// One key press as the terminal frontend would have handled it: from the
// moment the key was handed to the program to the moment the screen that
// answered it had been written to the terminal.
struct KeySample {
    int64_t elapsed_ns = 0;
    std::size_t bytes = 0;
};

// Keys from a list, every screen shown through the terminal writer into a
// pseudo-terminal before each key wait and each pause (pauses take no time).
class TimedTerminal final : public Keyboard, public Clock {
  public:
    // Without keepSamples no sample is kept (and no room is taken for them).
    explicit TimedTerminal(std::vector<KeyPress> keys, bool keepSamples = true);
    void attach(const Machine& machine) { machine_ = &machine; }
    // Called at every key wait with the index of the key about to be handed over.
    std::function<void(std::size_t keyIndex)> onKeyWait;

    KeyPress waitKey() override;
    void pause(int pause_ms) override;

    // One sample for every key handed over but the last (whose answer the
    // end of the keys cuts short).
    std::span<const KeySample> samples() const { return {samples_.data(), sampled_}; }

  private:
    std::size_t flush();

    std::vector<KeyPress> keys_;
    std::size_t next_ = 0;
    const Machine* machine_ = nullptr;
    DrainedPty pty_;
    ScreenWriter writer_;
    std::size_t bytesSinceKey_ = 0;
    std::chrono::steady_clock::time_point keyGiven_;
    std::vector<KeySample> samples_;
    std::size_t sampled_ = 0;
};

// Parses a key script of the headless runner; ends the program on an error.
std::vector<KeyPress> keysOf(const std::string& script);

// The median of a list (the mean of the middle two for an even count).
double median(std::vector<double> values);

// The items a benchmark handles in each iteration: the items processed, and
// a counter of the time per item under the given name ("ns_per_date", ...).
template <typename State>
void perItemCounter(State& state, int64_t itemsPerIteration, const std::string& name) {
    using Counter = typename decltype(state.counters)::mapped_type;
    const int64_t items = static_cast<int64_t>(state.iterations()) * itemsPerIteration;
    state.SetItemsProcessed(items);
    state.counters[name] = Counter(static_cast<double>(items), Counter::kIsRate | Counter::kInvert);
}

// Two pieces of work timed side by side in one benchmark, one after the
// other in every iteration, so that both meet the same load: counters for
// the time per item of each ("first_ns", "second_ns") and their ratio.
class PairTimer {
  public:
    template <typename Work>
    void first(Work work) {
        firstNs_ += timeOf(work);
    }
    template <typename Work>
    void second(Work work) {
        secondNs_ += timeOf(work);
    }
    template <typename State>
    void report(State& state, std::size_t itemsPerIteration) const {
        const double items =
            static_cast<double>(state.iterations()) * static_cast<double>(itemsPerIteration);
        state.counters["first_ns"] = firstNs_ / items;
        state.counters["second_ns"] = secondNs_ / items;
        state.counters["ratio"] = secondNs_ > 0 ? firstNs_ / secondNs_ : 0;
    }

  private:
    template <typename Work>
    static double timeOf(Work& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
            .count();
    }
    double firstNs_ = 0;
    double secondNs_ = 0;
};

}  // namespace quorvale::bench
