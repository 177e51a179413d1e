/*
 * Gives the benchmarks scratch data, a terminal to write to, timed key input and memory readings.
 * TimedTerminal sits between program and terminal: each key wait or pause turns the attached
 * machine's screen into bytes and writes them to a DrainedPty, whose thread discards them. The
 * time from handing out one key to finishing the flush at the next wait becomes that key's sample.
 * Setup errors end the process, so callers need no error handling.
 */
#include "bench_support.h"

#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <variant>

#include "platform/headless/headless_runner.h"
#include "platform/headless/key_script.h"
#include "platform/terminal/screen_frame.h"
#include "platform/terminal/terminal_traits.h"

namespace quorvale::bench {

namespace {

// Prints errno, so call it directly after the failed system call, before anything else can
// overwrite the value.
[[noreturn]] void fail(const std::string& what) {
    std::cerr << "bench: " << what << ": " << std::strerror(errno) << "\n";
    std::exit(1);
}

// The writer as the frontend sets it up in a common terminal emulator
// (TERM=xterm-256color, COLORTERM=truecolor): direct colour, DECSCUSR cursors.
TerminalStyle commonTerminalStyle() {
    return traitsOf(TerminalEnvironment{
                        .term = "xterm-256color", .colorTerm = "truecolor", .terminfoColours = 256})
        .style;
}

// The colon in the prefix keeps a field from matching a longer name that starts the same way.
// strtoll skips the padding and stops at the unit. A missing field or unreadable file gives -1.
int64_t statusFieldKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::strtoll(line.c_str() + prefix.size(), nullptr, 10);
    return -1;
}

}  // namespace

DataDirectory::DataDirectory(bool inMemory) {
    const std::filesystem::path base = inMemory && ::access("/dev/shm", W_OK) == 0
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quorvale-bench-XXXXXX").string();
    // mkdtemp replaces the X's inside pattern itself, so path_ can be taken only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) fail("mkdtemp");
    path_ = pattern;
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // constructor returns.
    std::ofstream(path_ + "/LOCFILE.DAT", std::ios::binary) << riverLocation;
}

DataDirectory::~DataDirectory() {
    // The error_code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

DrainedPty::DrainedPty() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (openpty(&terminal_, &program_, nullptr, nullptr, &size) != 0) fail("openpty");
    termios mode{};
    tcgetattr(program_, &mode);
    // Raw mode turns off output processing, so a newline is not expanded to CR LF and the bytes
    // pass through as written.
    cfmakeraw(&mode);
    tcsetattr(program_, TCSANOW, &mode);
    drain_ = std::thread([fd = terminal_] {
        char buffer[65536];
        while (::read(fd, buffer, sizeof buffer) > 0) {
        }
    });
}

DrainedPty::~DrainedPty() {
    // Closing the program's side ends the drain's read with EIO.
    ::close(program_);
    // Joining before terminal_ is closed keeps the thread from reading a descriptor number that
    // may already be closed or reused.
    drain_.join();
    ::close(terminal_);
}

void DrainedPty::write(const std::string& bytes) const {
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // A write may take only part of the data: if 600 of 1000 bytes are accepted, data moves on
        // by 600 and the loop sends the other 400.
        const ssize_t n = ::write(program_, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("write to the pseudo-terminal");
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

int64_t residentKiB() { return statusFieldKiB("VmRSS"); }
int64_t peakResidentKiB() { return statusFieldKiB("VmHWM"); }

// The keys parameter is moved from by the time the body runs, so sizes must come from keys_.
TimedTerminal::TimedTerminal(std::vector<KeyPress> keys, bool keepSamples)
    : keys_(std::move(keys)), writer_(commonTerminalStyle()) {
    // Written through in advance, so that the samples do not show as memory
    // the program gains key by key.
    if (keepSamples) samples_.assign(keys_.size(), KeySample{});
}

// Returns the bytes sent for the current screen, or 0 while no machine is attached.
std::size_t TimedTerminal::flush() {
    if (machine_ == nullptr) return 0;
    const ScreenFrame frame = machine_->mode == DisplayMode::chart
                                  ? frameOfChart(machine_->chart, ChartGlyphs::braille)
                                  : frameOfText(machine_->text);
    const std::string bytes = writer_.update(frame, 25, 80);
    if (!bytes.empty()) pty_.write(bytes);
    return bytes.size();
}

KeyPress TimedTerminal::waitKey() {
    bytesSinceKey_ += flush();
    const auto shown = std::chrono::steady_clock::now();
    // The sample belongs to the key returned by the previous call, so the first wait has none.
    // With samples off, samples_ is empty and the bound fails every time.
    if (next_ > 0 && sampled_ < samples_.size())
        samples_[sampled_++] = KeySample{
            std::chrono::duration_cast<std::chrono::nanoseconds>(shown - keyGiven_).count(),
            bytesSinceKey_};
    // The hook runs after shown is taken and before keyGiven_ is set, so its cost falls into no
    // sample.
    if (onKeyWait) onKeyWait(next_);
    if (next_ >= keys_.size()) throw ScriptExhausted{};
    bytesSinceKey_ = 0;
    keyGiven_ = std::chrono::steady_clock::now();
    return keys_[next_++];
}

// Returns at once, but the bytes still count towards the key being answered.
void TimedTerminal::pause(int) { bytesSinceKey_ += flush(); }

std::vector<KeyPress> keysOf(const std::string& script) {
    auto parsed = parseKeyScript(script);
    if (auto* error = std::get_if<KeyScriptError>(&parsed)) {
        std::cerr << "bench: " << error->message() << "\n";
        std::exit(1);
    }
    return std::get<std::vector<KeyPress>>(std::move(parsed));
}

// Takes a copy because it sorts. {3, 1, 2, 10} gives (2 + 3) / 2 = 2.5, and an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace quorvale::bench
