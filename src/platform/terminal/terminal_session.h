#pragma once
// The terminal taken over for the program and given back: raw input, the
// alternate screen, and the signals that must give it back (Ctrl+C, Ctrl+\,
// SIGTERM, a hang-up, every other signal whose default ends the program, a
// crash) or suspend it (Ctrl+Z). Every set-up step is
// paired with its undo; the undos run in reverse order, at the latest in the
// destructor, and a crash signal runs them too (with write() and
// tcsetattr(), the only calls a signal handler may make).
#include <termios.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/start_status.h"
#include "platform/terminal/screen_writer.h"

namespace quorvale {

struct SessionEvents {
    bool end = false;      // Ctrl+C, Ctrl+\, SIGTERM, SIGHUP or another end: the program is to end
    int endSignal = 0;     // which of them
    bool resized = false;  // the terminal changed its size
    bool resumed = false;  // back from Ctrl+Z (or another stop): the screen must be drawn again
};

class TerminalSession {
  public:
    TerminalSession() = default;
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;
    ~TerminalSession() { stop(); }

    // Takes the terminal over, or says in one line why it cannot. Only one
    // session can run at a time: the signal handlers share its state.
    StartStatus start(const TerminalStyle& style);
    // Gives the terminal back as it was; does nothing the second time.
    void stop();
    bool running() const { return !undo_.empty(); }
    // Stopped, or continued in the background: the terminal is the shell's
    // until the program is in the foreground again.
    bool givenBack() const;

    // Readable when a signal has come: poll it beside standard input.
    int eventFd() const { return eventRead_; }
    SessionEvents takeEvents();

    // Rows and columns of the terminal (25 x 80 when it will not say).
    std::pair<int, int> size() const;
    // Width and height of a character cell in pixels, 0 when the terminal does not say.
    std::pair<int, int> cellPixels() const;

  private:
    // The steps of start(), each pushing the undo of what it did.
    StartStatus openEventPipe(const termios& saved, const TerminalStyle& style);
    void installHandlers();
    StartStatus setRawInput();
    StartStatus enterScreen(const TerminalStyle& style);

    std::vector<std::function<void()>> undo_;
    int eventRead_ = -1;
};

// Ends the process as the signal would have, once the terminal is given
// back, so that whoever started it learns why it ended: a shell loop around
// the program stops at Ctrl+C too. Safe in a signal handler.
[[noreturn]] void endAsSignalled(int signal);

// Writes all of bytes to standard output, in one write() unless the
// terminal takes less at a time. False when the terminal is gone.
bool writeToTerminal(const std::string& bytes);

}  // namespace quorvale
