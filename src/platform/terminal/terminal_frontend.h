#pragma once
// The program in a real terminal: the machine's screen shown cell for cell,
// the terminal's keys turned into PC key presses, and the terminal left as
// it was found on every way out.
#include <memory>
#include <string>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/start_status.h"
#include "platform/terminal/chart_image.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_writer.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/terminal_traits.h"

namespace quorvale {

class TerminalFrontend final : public Keyboard, public Clock {
  public:
    // Standard input and output are both terminals.
    static bool available();

    TerminalFrontend();
    ~TerminalFrontend() override;
    TerminalFrontend(const TerminalFrontend&) = delete;
    TerminalFrontend& operator=(const TerminalFrontend&) = delete;

    // Takes over the terminal: raw input, the alternate screen; or says in
    // one line why it cannot.
    StartStatus start();
    // The machine whose screen is shown.
    void attach(const Machine& machine);

    // Shows the screen (the changed cells, in one write), then waits for the
    // next PC key press. Ctrl+C, Ctrl+\, SIGTERM, a hang-up or a closed
    // terminal give the terminal back and throw EndOfProgram.
    KeyPress waitKey() override;
    // Shows the screen, then waits; keys typed meanwhile stay queued.
    void pause(int pause_ms) override;

    // The signal that ended the program, 0 when none did: once the frontend
    // is gone and the report printed, the process is to end as the signal
    // would have ended it (endAsSignalled).
    int endSignal() const { return endSignal_; }

  private:
    void flush();
    // The screen's rows the terminal shows: 25, or 24 where it has no more.
    int shownRows() const;
    // Smaller than 80 x 24: a notice shows in place of the screen.
    bool tooSmall() const;
    void handleEvents();
    void askForImages();
    void readReports();
    void awaitLateAnswers();
    std::shared_ptr<const FrameImage> chartImage();
    [[noreturn]] void endProgram();

    TerminalTraits traits_;
    TerminalSession session_;
    ScreenWriter writer_;
    KeyDecoder decoder_;
    const Machine* machine_ = nullptr;
    int rows_ = 25;
    int columns_ = 80;
    ImageAnswers imageAnswers_;
    int64_t askedAt_ms_ = 0;
    std::pair<int, int> cellPixels_{0, 0};     // width and height of a cell, 0 when unknown
    std::shared_ptr<const FrameImage> image_;  // the chart's last picture
    uint64_t imageRevision_ = 0;               // the chart revision it shows
    std::pair<int, int> imagePixels_{0, 0};
    uint64_t imagesMade_ = 0;
    int endSignal_ = 0;  // the signal that ended the program, if one did
};

}  // namespace quorvale
