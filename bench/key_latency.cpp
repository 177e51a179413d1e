// Key presses through the terminal frontend's screen writer: for each key,
// the time from handing it to the program to the moment its answering screen
// has been written to a pseudo-terminal, and the bytes written. Prints one
// JSON object a line, one for each scenario:
//   menu      Down in the main menu, again and again around its six entries
//   field     typing and editing in the date field (1, 2, Left, Right, two Backspaces)
//   chart     the key that confirms a date and brings up its chart
//   restart   the key that leaves a chart: restart, splash screen and menu
//   restart-nosync, restart-nowrite  the same with the write-back of
//             LOCFILE.DAT cut short (its flush to the disk, or all of it), to
//             show what that costs; not how the program runs
// Usage: quorvale_bench_keys [KEYS [SCENARIO]]   (KEYS per scenario, 10,000
// unless given; every scenario unless one is named)
#include <fcntl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/program_session.h"
#include "bench_support.h"
#include "platform/forwarding_file_calls.h"
#include "platform/headless/headless_runner.h"
#include "platform/whole_file.h"

namespace quorvale::bench {
namespace {

// The real file calls, with the write-back of LOCFILE.DAT cut short: its
// flush to the disk left out, or the whole replacement (as if a file found
// unchanged were not written again).
enum class WriteBack { real, noSync, none };

class ShortWriteBack final : public ForwardingFileCalls {
  public:
    explicit ShortWriteBack(WriteBack mode) : mode_(mode) {}
    int open(const std::string& path, int flags, int mode) override {
        if (mode_ == WriteBack::none && isTemporary(path)) {
            nullFd_ = real().open("/dev/null", O_WRONLY, 0);
            return nullFd_;
        }
        return real().open(path, flags, mode);
    }
    int fsync(int fd) override { return mode_ == WriteBack::real ? real().fsync(fd) : 0; }
    int rename(const std::string& from, const std::string& to) override {
        if (mode_ == WriteBack::none && isTemporary(from)) return 0;
        return real().rename(from, to);
    }
    int close(int fd) override {
        if (fd == nullFd_) nullFd_ = -1;
        return real().close(fd);
    }
    // The mode meant for the temporary is not given to /dev/null.
    int fchmod(int fd, unsigned m) override { return fd == nullFd_ ? 0 : real().fchmod(fd, m); }

  private:
    static bool isTemporary(const std::string& path) {
        return isTemporaryName(path.substr(path.rfind('/') + 1), "LOCFILE.DAT");
    }
    WriteBack mode_;
    int nullFd_ = -1;  // the temporary's stand-in while it is open
};

struct Scenario {
    const char* name;
    std::string prefix;        // keys that lead to the place measured; not sampled
    std::string repeat;        // the keys repeated
    std::vector<int> sampled;  // which keys of each repetition count
    int repetitions;
    WriteBack writeBack = WriteBack::real;
};

struct Result {
    std::vector<KeySample> samples;
    int64_t firstKiB = 0;
    int64_t lastKiB = 0;
    int64_t peakKiB = 0;
};

Result play(const Scenario& s) {
    const std::size_t prefixKeys = keysOf(s.prefix).size();
    const std::vector<KeyPress> unit = keysOf(s.repeat);
    std::vector<KeyPress> keys = keysOf(s.prefix);
    for (int i = 0; i < s.repetitions; ++i) keys.insert(keys.end(), unit.begin(), unit.end());

    DataDirectory dir;
    TimedTerminal terminal(keys);
    ProgramSettings settings{.dataDirectory = dir.path(),
                             .printer = dir.path() + "/PRINTER.TXT",
                             .printerSink = nullptr,
                             .fileCalls = nullptr};
    ShortWriteBack shortWriteBack(s.writeBack);
    if (s.writeBack != WriteBack::real) settings.fileCalls = &shortWriteBack;
    ProgramSession session(terminal, terminal, settings);
    terminal.attach(session.machine());
    Result result;
    terminal.onKeyWait = [&](std::size_t keyIndex) {
        // After the first round, when everything the rounds use is in place.
        if (keyIndex == prefixKeys + unit.size()) result.firstKiB = residentKiB();
        if (keyIndex == keys.size()) result.lastKiB = residentKiB();
    };
    session.run();
    result.peakKiB = peakResidentKiB();
    for (std::size_t k = prefixKeys; k < terminal.samples().size(); ++k) {
        const std::size_t inUnit = (k - prefixKeys) % unit.size();
        for (int wanted : s.sampled)
            if (static_cast<std::size_t>(wanted) == inUnit)
                result.samples.push_back(terminal.samples()[k]);
    }
    return result;
}

void report(const Scenario& s, const Result& r) {
    std::vector<double> us, bytes;
    for (const KeySample& k : r.samples) {
        us.push_back(static_cast<double>(k.elapsed_ns) / 1000.0);
        bytes.push_back(static_cast<double>(k.bytes));
    }
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    const double p99 = sorted.empty() ? 0 : sorted[sorted.size() * 99 / 100];
    std::printf(
        "{\"scenario\":\"%s\",\"keys\":%zu,\"median_us\":%.2f,\"p99_us\":%.2f,\"max_us\":%.2f,"
        "\"median_bytes\":%.0f,\"max_bytes\":%.0f,\"rss_first_kib\":%lld,\"rss_last_kib\":%lld,"
        "\"peak_kib\":%lld}\n",
        s.name, r.samples.size(), median(us), p99, sorted.empty() ? 0 : sorted.back(),
        median(bytes), bytes.empty() ? 0 : *std::max_element(bytes.begin(), bytes.end()),
        static_cast<long long>(r.firstKiB), static_cast<long long>(r.lastKiB),
        static_cast<long long>(r.peakKiB));
    std::fflush(stdout);
}

}  // namespace
}  // namespace quorvale::bench

int main(int argc, char** argv) {
    using namespace quorvale::bench;
    const int keys = argc > 1 ? std::atoi(argv[1]) : 10000;
    // A single-date chart command: Enter, the date, Enter, the confirming
    // key (which draws the chart), and the key that leaves it.
    const std::string chartCommand = "Enter \"10/6/90\" Enter Enter Space";
    const Scenario scenarios[] = {
        {"menu", "", "Down", {0}, keys},
        {"field",
         "Enter",
         "\"1\" \"2\" Left Right Backspace Backspace",
         {0, 1, 2, 3, 4, 5},
         (keys + 5) / 6},
        {"chart", "", chartCommand, {9}, std::max(1, keys / 10)},
        {"restart", "", chartCommand, {10}, std::max(1, keys / 10)},
        {"restart-nosync", "", chartCommand, {10}, std::max(1, keys / 10), WriteBack::noSync},
        {"restart-nowrite", "", chartCommand, {10}, std::max(1, keys / 10), WriteBack::none},
    };
    for (const Scenario& s : scenarios)
        if (argc <= 2 || std::string(argv[2]) == s.name) report(s, play(s));
    return 0;
}
