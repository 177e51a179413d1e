#include "platform/terminal/terminal_frontend.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <tuple>

#include "platform/terminal/terminfo_colours.h"

namespace quorvale {

namespace {

int64_t now_ms() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::string_view environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

TerminalTraits detectTraits() {
    const std::string_view term = environment("TERM");
    return traitsOf(TerminalEnvironment{
        .term = term,
        .colorTerm = environment("COLORTERM"),
        .tmux = std::getenv("TMUX") != nullptr,
        .terminfoColours = terminfoColours(term),
    });
}

}  // namespace

bool TerminalFrontend::available() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

TerminalFrontend::TerminalFrontend() : traits_(detectTraits()), writer_(traits_.style) {}

TerminalFrontend::~TerminalFrontend() { session_.stop(); }

bool TerminalFrontend::start(std::string& error) {
    const std::string_view term = environment("TERM");
    if (isDumbTerminal(term)) {
        error = "the terminal (TERM=" + std::string(term) + ") cannot place the cursor";
        return false;
    }
    if (!session_.start(traits_.style.cursorShapes, error)) return false;
    std::tie(rows_, columns_) = session_.size();
    writer_.invalidate();
    return true;
}

void TerminalFrontend::attach(const Machine& machine) { machine_ = &machine; }

void TerminalFrontend::flush() {
    if (machine_ == nullptr || !session_.running()) return;
    const ScreenFrame frame = machine_->mode == DisplayMode::chart
                                  ? frameOfChart(machine_->chart, traits_.chartGlyphs)
                                  : frameOfText(machine_->text);
    const std::string bytes = writer_.update(frame, rows_, columns_);
    if (!bytes.empty()) writeToTerminal(bytes);
}

void TerminalFrontend::handleEvents() {
    const SessionEvents events = session_.takeEvents();
    if (events.end) endProgram();
    if (events.resized || events.resumed) {
        // A resize may have reflowed or cleared what the terminal showed.
        std::tie(rows_, columns_) = session_.size();
        writer_.invalidate();
        flush();
    }
}

void TerminalFrontend::endProgram() {
    session_.stop();
    throw EndOfProgram{};
}

KeyPress TerminalFrontend::waitKey() {
    if (!session_.running()) throw EndOfProgram{};
    handleEvents();
    flush();
    for (;;) {
        if (auto key = decoder_.nextKey()) return *key;
        int timeout_ms = -1;
        if (auto due = decoder_.deadline())
            timeout_ms = static_cast<int>(std::max<int64_t>(0, *due - now_ms()));
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {session_.eventFd(), POLLIN, 0}};
        const int ready = poll(fds, 2, timeout_ms);
        if (ready < 0) {
            if (errno != EINTR) endProgram();
            continue;
        }
        if (fds[1].revents & POLLIN) handleEvents();
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char bytes[256];
            const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
            if (n == 0) endProgram();  // the terminal is gone
            if (n < 0) {
                if (errno != EINTR && errno != EAGAIN) endProgram();
                continue;
            }
            decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)), now_ms());
        } else if (ready == 0) {
            decoder_.expire(now_ms());
        }
    }
}

void TerminalFrontend::pause(int pause_ms) {
    if (!session_.running()) throw EndOfProgram{};
    handleEvents();
    flush();
    const int64_t until = now_ms() + pause_ms;
    for (int64_t left; (left = until - now_ms()) > 0;) {
        // Only the signals are watched: typed keys wait in the terminal's
        // queue for the next waitKey.
        pollfd events{session_.eventFd(), POLLIN, 0};
        if (poll(&events, 1, static_cast<int>(left)) > 0) handleEvents();
    }
}

}  // namespace quorvale
