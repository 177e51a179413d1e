#include "platform/terminal/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/end_signal.h"
#include "platform/terminal/chart_image.h"

namespace quorvale {

namespace {

// The state the signal handlers work on. It is the program's one mutable
// global, and it has to be: a handler can reach nothing else. Only a running
// TerminalSession writes it, before it installs the handlers and while it
// removes them with the signals blocked.
struct HandlerState {
    int eventWrite = -1;
    termios saved{};
    termios raw{};
    volatile sig_atomic_t rawSet = 0;
    volatile sig_atomic_t screenEntered = 0;
    volatile sig_atomic_t givenBack = 0;  // for a stop: the terminal is as it was found
    // The PC's sixteen colours take most of the entry's room.
    char enter[512]{};
    size_t enterLength = 0;
    char leave[128]{};
    size_t leaveLength = 0;
};
HandlerState handlerState;

// Every signal whose default ends the program gives the terminal back
// first. These end it at its next wait for a key, as Ctrl+C does ...
constexpr int endSignals[] = {SIGINT,    SIGQUIT, SIGTERM, SIGHUP,  SIGUSR1,   SIGUSR2, SIGALRM,
                              SIGVTALRM, SIGPROF, SIGPIPE, SIGPOLL, SIGSTKFLT, SIGPWR};
// ... and these at once, with the default action after (a core dump for
// most): a fault of the program, a bad system call, a trap, the CPU limit.
constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP, SIGXCPU};

// The end signals with the real-time ones, whose default ends the program
// too. Safe in a signal handler (SIGRTMIN and SIGRTMAX read constants).
template <class Action>
void forEachEndSignal(Action action) {
    for (int s : endSignals) action(s);
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) action(s);
}

sigset_t emptySet() {
    sigset_t set;
    sigemptyset(&set);
    return set;
}

sigset_t endSet() {
    sigset_t set = emptySet();
    forEachEndSignal([&](int s) { sigaddset(&set, s); });
    return set;
}

bool endSignalPending() {
    sigset_t pending;
    if (sigpending(&pending) != 0) return false;
    bool found = false;
    forEachEndSignal([&](int s) { found = found || sigismember(&pending, s) == 1; });
    return found;
}

void writeFromHandler(const char* bytes, size_t length) {
    while (length > 0) {
        const ssize_t n = write(STDOUT_FILENO, bytes, length);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return;
        }
        bytes += n;
        length -= static_cast<size_t>(n);
    }
}

void notify(char event) {
    const int savedErrno = errno;
    if (handlerState.eventWrite >= 0) {
        [[maybe_unused]] const ssize_t n = write(handlerState.eventWrite, &event, 1);
    }
    errno = savedErrno;
}

// A terminal that is not the program's controlling one has no foreground
// for the program to be out of.
bool inForeground() {
    const pid_t foreground = tcgetpgrp(STDIN_FILENO);
    return foreground < 0 || foreground == getpgrp();
}

// Blocks SIGTTOU while it lives. The terminal is given back from the
// background too: after Ctrl+Z the shell may take the terminal before the
// program's handler has run, and a program ended while stopped is
// continued in the background. Without this, tcsetattr() from there would
// stop the program halfway through.
class TtouBlocked {
  public:
    TtouBlocked() {
        sigset_t ttou;
        sigemptyset(&ttou);
        sigaddset(&ttou, SIGTTOU);
        sigprocmask(SIG_BLOCK, &ttou, &before_);
    }
    ~TtouBlocked() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    TtouBlocked(const TtouBlocked&) = delete;
    TtouBlocked& operator=(const TtouBlocked&) = delete;

  private:
    sigset_t before_;
};

// Gives the terminal back from inside a handler.
void giveBack() {
    if (handlerState.givenBack) return;
    const TtouBlocked ttouBlocked;
    if (handlerState.screenEntered) writeFromHandler(handlerState.leave, handlerState.leaveLength);
    if (handlerState.rawSet) tcsetattr(STDIN_FILENO, TCSANOW, &handlerState.saved);
    handlerState.givenBack = 1;
}

// Takes the terminal again, also after a stop that did not come through
// Ctrl+Z (SIGSTOP): whoever had the terminal meanwhile may have changed it.
void takeAgain() {
    if (handlerState.rawSet) tcsetattr(STDIN_FILENO, TCSANOW, &handlerState.raw);
    if (handlerState.screenEntered) writeFromHandler(handlerState.enter, handlerState.enterLength);
    handlerState.givenBack = 0;
    notify('c');
}

void onEnd(int signal) {
    if (notedEndSignal() != 0) {
        // Asked twice and the program has not come to its next key wait: go now.
        giveBack();
        endAsSignalled(signal);
    }
    // Also for a print command under way, which is stopped with the same signal.
    noteEndSignal(signal);
    notify('e');
}

void onResize(int) { notify('w'); }

void onContinue(int) {
    const int savedErrno = errno;
    // Continued in the background (bg): stop again, as if at a read of the
    // terminal, until fg continues the program once more. Left running
    // there, it would never learn that fg has brought it back, since fg
    // continues a running job without a signal. A stopped program that is
    // to end goes on, to end, and leaves the terminal to the shell.
    const bool ending = notedEndSignal() != 0;
    if (!ending && !endSignalPending() && !inForeground()) raise(SIGTTIN);
    if (!ending && inForeground()) takeAgain();
    errno = savedErrno;
}

void onSuspend(int) {
    const int savedErrno = errno;
    giveBack();
    // Stop as the terminal asked, with the default action of SIGTSTP.
    struct sigaction stopAction {};
    stopAction.sa_handler = SIG_DFL;
    sigemptyset(&stopAction.sa_mask);
    struct sigaction ours {};
    sigaction(SIGTSTP, &stopAction, &ours);
    sigset_t tstp;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
    raise(SIGTSTP);
    // Continued: onContinue has taken the terminal again, unless the stop
    // was refused (an orphaned process group is not stopped).
    sigaction(SIGTSTP, &ours, nullptr);
    if (handlerState.givenBack && notedEndSignal() == 0 && inForeground()) takeAgain();
    errno = savedErrno;
}

void onCrash(int signal) {
    giveBack();
    // The handler was reset to the default on entry: die of the signal as
    // the program would have without us.
    raise(signal);
}

template <size_t N>
bool copyInto(char (&buffer)[N], size_t& length, const std::string& text) {
    if (text.size() > sizeof buffer) return false;
    std::memcpy(buffer, text.data(), text.size());
    length = text.size();
    return true;
}

sigset_t handledSignals() {
    sigset_t set = endSet();
    sigaddset(&set, SIGWINCH);
    sigaddset(&set, SIGTSTP);
    sigaddset(&set, SIGCONT);
    return set;
}

}  // namespace

StartStatus TerminalSession::start(const TerminalStyle& style) {
    if (running()) return {};
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
        return startFailed("standard input and output are not a terminal");
    termios saved{};
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return startFailed(std::string("cannot read the terminal's settings: ") +
                           std::strerror(errno));
    if (StartStatus pipe = openEventPipe(saved, style); !pipe.ok()) return pipe;
    installHandlers();
    StartStatus done = setRawInput();
    if (done.ok()) done = enterScreen(style);
    if (!done.ok()) stop();
    return done;
}

// The pipe through which the signal handlers wake the program, and the
// state they share with it.
StartStatus TerminalSession::openEventPipe(const termios& saved, const TerminalStyle& style) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return startFailed(std::string("cannot create a pipe for signals: ") +
                           std::strerror(errno));
    }
    handlerState = HandlerState{};
    // An end asked of an earlier session is over with it.
    forgetEndSignal();
    handlerState.saved = saved;
    handlerState.eventWrite = fds[1];
    eventRead_ = fds[0];
    copyInto(handlerState.enter, handlerState.enterLength, enterSequence(style));
    copyInto(handlerState.leave, handlerState.leaveLength, leaveSequence(style));
    undo_.push_back([this] {
        close(handlerState.eventWrite);
        close(eventRead_);
        handlerState.eventWrite = -1;
        eventRead_ = -1;
    });
    return {};
}

void TerminalSession::installHandlers() {
    const auto install = [this](int signal, void (*handler)(int), int flags,
                                sigset_t mask = emptySet()) {
        struct sigaction action {};
        action.sa_handler = handler;
        action.sa_flags = flags;
        action.sa_mask = mask;
        struct sigaction previous {};
        sigaction(signal, &action, &previous);
        undo_.push_back([signal, previous] { sigaction(signal, &previous, nullptr); });
    };
    // An end, a stop or a continue breaks off a read of the terminal that
    // is under way: one begun in the background stops the program (SIGTTIN)
    // and, continued, would wait for a key that the shell has read. The
    // program's other calls are on files, which these signals do not break.
    // kill of a stopped job sends an end signal and SIGCONT together: the
    // end is seen first, so that the continue does not stop the program again.
    sigset_t continueSet = emptySet();
    sigaddset(&continueSet, SIGCONT);
    // Past Ctrl+C, Ctrl+\, SIGTERM and a hang-up, a signal that whoever
    // started the program ignores (SIGPIPE, often) stays ignored: it does
    // not end the program.
    forEachEndSignal([&](int s) {
        struct sigaction current {};
        const bool always = s == SIGINT || s == SIGQUIT || s == SIGTERM || s == SIGHUP;
        if (always || sigaction(s, nullptr, &current) != 0 || current.sa_handler != SIG_IGN)
            install(s, onEnd, 0, continueSet);
    });
    install(SIGWINCH, onResize, SA_RESTART);
    install(SIGTSTP, onSuspend, 0);
    install(SIGCONT, onContinue, 0, endSet());
    for (int s : crashSignals) install(s, onCrash, SA_RESETHAND | SA_NODEFER);
}

StartStatus TerminalSession::setRawInput() {
    // Raw input, but Ctrl+C, Ctrl+\ and Ctrl+Z keep their meanings (ISIG);
    // Ctrl+S, Ctrl+Q, Ctrl+V and Ctrl+O arrive as keys.
    termios raw = handlerState.saved;
    raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    raw.c_oflag &= ~OPOST;
    raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cflag = (raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    handlerState.raw = raw;
    if (tcsetattr(STDIN_FILENO, TCSADRAIN, &raw) != 0) {
        return startFailed(std::string("cannot set the terminal to raw input: ") +
                           std::strerror(errno));
    }
    handlerState.rawSet = 1;
    // At once rather than once the output is drained: a terminal that has
    // stopped reading must not hold up the end (what was written has been
    // through the output settings already).
    undo_.push_back([] {
        handlerState.rawSet = 0;
        if (!handlerState.givenBack) tcsetattr(STDIN_FILENO, TCSANOW, &handlerState.saved);
    });
    return {};
}

// The alternate screen, left again by the last undo.
StartStatus TerminalSession::enterScreen(const TerminalStyle& style) {
    handlerState.screenEntered = 1;
    undo_.push_back([] {
        handlerState.screenEntered = 0;
        if (!handlerState.givenBack) writeFromHandler(handlerState.leave, handlerState.leaveLength);
    });
    if (!writeToTerminal(enterSequence(style))) {
        return startFailed(std::string("cannot write to the terminal: ") + std::strerror(errno));
    }
    return {};
}

bool TerminalSession::givenBack() const { return handlerState.givenBack != 0; }

void TerminalSession::stop() {
    if (undo_.empty()) return;
    // No handler may run between the undos and see half a terminal.
    const sigset_t handled = handledSignals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &handled, &before);
    {
        const TtouBlocked ttouBlocked;
        while (!undo_.empty()) {
            auto step = std::move(undo_.back());
            undo_.pop_back();
            step();
        }
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

SessionEvents TerminalSession::takeEvents() {
    SessionEvents events;
    char bytes[64];
    ssize_t n;
    while (eventRead_ >= 0 && (n = read(eventRead_, bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) {
            if (bytes[i] == 'e') events.end = true;
            if (bytes[i] == 'w') events.resized = true;
            if (bytes[i] == 'c') events.resumed = true;
        }
    }
    if (const int signal = notedEndSignal(); signal != 0) {
        events.end = true;
        events.endSignal = signal;
    }
    return events;
}

std::pair<int, int> TerminalSession::size() const {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0)
        return {25, 80};
    return {ws.ws_row, ws.ws_col};
}

std::pair<int, int> TerminalSession::cellPixels() const {
    winsize ws{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0 ||
        ws.ws_xpixel == 0 || ws.ws_ypixel == 0)
        return {0, 0};
    return {std::clamp(ws.ws_xpixel / ws.ws_col, 1, largestCellPixels),
            std::clamp(ws.ws_ypixel / ws.ws_row, 1, largestCellPixels)};
}

void endAsSignalled(int signal) {
    // Ctrl+\ would dump core by default, yet nothing went wrong: its usual
    // status is enough.
    if (signal != SIGQUIT) {
        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset(&byDefault.sa_mask);
        sigaction(signal, &byDefault, nullptr);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        raise(signal);
    }
    _exit(128 + signal);
}

bool writeToTerminal(const std::string& bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = write(STDOUT_FILENO, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd out{STDOUT_FILENO, POLLOUT, 0};
                poll(&out, 1, 100);
                continue;
            }
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace quorvale
