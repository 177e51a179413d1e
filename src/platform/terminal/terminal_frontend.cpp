#include "platform/terminal/terminal_frontend.h"

#include <poll.h>
#include <sys/ioctl.h>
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

// Whether a read of the terminal returns at once. What poll() reported can
// be out of date by the time of the read: after a stop and a continue in
// the background, a blocking read would stop the program again (SIGTTIN)
// with an end signal just handled. A terminal that has hung up answers the
// read, with its end.
bool inputWaiting(const pollfd& input) {
    if (input.revents & (POLLHUP | POLLERR)) return true;
    int waiting = 0;
    return (input.revents & POLLIN) &&
           (ioctl(STDIN_FILENO, FIONREAD, &waiting) != 0 || waiting > 0);
}

TerminalTraits detectTraits() {
    const std::string_view term = environment("TERM");
    return traitsOf(TerminalEnvironment{
        .term = term,
        .colorTerm = environment("COLORTERM"),
        .tmux = std::getenv("TMUX") != nullptr,
        .terminfoColours = terminfoColours(term),
        .utf8 = localeIsUtf8(),
    });
}

}  // namespace

bool TerminalFrontend::available() { return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO); }

TerminalFrontend::TerminalFrontend() : traits_(detectTraits()), writer_(traits_.style) {}

TerminalFrontend::~TerminalFrontend() {
    awaitLateAnswers();
    session_.stop();
}

StartStatus TerminalFrontend::start() {
    const std::string_view term = environment("TERM");
    if (isDumbTerminal(term)) {
        return startFailed("the terminal (TERM=" + std::string(term) + ") cannot place the cursor");
    }
    if (StartStatus session = session_.start(traits_.style); !session.ok()) return session;
    std::tie(rows_, columns_) = session_.size();
    cellPixels_ = session_.cellPixels();
    // tmux and screen pass no images through, and the Linux console would
    // print the queries it does not know.
    if (!traits_.multiplexed && traits_.style.cursorShapes != CursorShapes::linuxConsole)
        askForImages();
    writer_.invalidate();
    return {};
}

void TerminalFrontend::askForImages() {
    // The answers are not waited for (a terminal that does not answer would
    // hold up the start): they arrive among the keys, and the chart is drawn
    // in cells until they have come.
    if (!writeToTerminal(imageQueries())) return;
    imageAnswers_.asked = true;
    askedAt_ms_ = now_ms();
}

void TerminalFrontend::readReports() {
    if (!takeImageAnswers(imageAnswers_, decoder_)) return;
    if (cellPixels_.first == 0) cellPixels_ = imageAnswers_.cellPixels.value_or(std::pair{0, 0});
    // A chart on the screen is shown again as a picture.
    if (imageAnswers_.images != ChartImages::none && machine_ != nullptr &&
        machine_->mode == DisplayMode::chart)
        flush();
}

void TerminalFrontend::awaitLateAnswers() {
    // Answers that came after the terminal was given back would be typed
    // into the shell. Every terminal answers the device attributes, and soon:
    // one that has not done so this long after the question never will.
    constexpr int64_t answerWait_ms = 300;
    if (!session_.running() || session_.givenBack() || !imageAnswers_.asked) return;
    for (int64_t left;
         !imageAnswers_.complete && (left = askedAt_ms_ + answerWait_ms - now_ms()) > 0;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (poll(&input, 1, static_cast<int>(left)) <= 0 || !inputWaiting(input)) continue;
        char bytes[256];
        const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
        if (n <= 0) return;
        decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)), now_ms());
        takeImageAnswers(imageAnswers_, decoder_);
    }
}

std::shared_ptr<const FrameImage> TerminalFrontend::chartImage() {
    const ChartImages images = imageAnswers_.images;
    if (images == ChartImages::none) return nullptr;
    // Without a cell size, a guess at the commonest (8 x 16); the kitty
    // terminal scales the picture to the screen's cells whatever its size.
    const auto [cellWidth, cellHeight] = cellPixels_.first > 0 ? cellPixels_ : std::pair{8, 16};
    const int screenRows = shownRows();
    // A sixel picture drawn at the cursor that reached the terminal's last
    // row would scroll it. Where the screen fills the terminal from its top
    // left cell, a terminal that has the sixel display mode draws it there
    // whole without scrolling.
    const bool roomBelow = rows_ - (rows_ - screenRows) / 2 > screenRows;
    const bool fromTopLeft = (columns_ - textColumns) / 2 == 0;
    const bool displayMode =
        images == ChartImages::sixel && !roomBelow && fromTopLeft && imageAnswers_.sixelDisplayMode;
    const bool shortPicture = images == ChartImages::sixel && !roomBelow && !displayMode;
    const int rows = shortPicture ? screenRows - 1 : screenRows;
    const std::pair size{std::min(textColumns * cellWidth, 4000),
                         std::min(rows * cellHeight, 3000)};
    if (!image_ || imageRevision_ != machine_->chart.revision || imagePixels_ != size ||
        image_->rows != rows) {
        // A short picture leaves the chart's last text row to the cells,
        // whatever the rows it is squeezed into.
        const int sourceRows = shortPicture ? textRows - 1 : textRows;
        FrameImage image =
            images == ChartImages::sixel
                ? sixelImage(machine_->chart, rows, sourceRows, size.first, size.second,
                             displayMode ? SixelPlacement::displayMode : SixelPlacement::atCursor)
                : kittyImage(machine_->chart, rows, size.first, size.second);
        image.id = ++imagesMade_;
        image_ = std::make_shared<const FrameImage>(std::move(image));
        imageRevision_ = machine_->chart.revision;
        imagePixels_ = size;
    }
    return image_;
}

void TerminalFrontend::attach(const Machine& machine) { machine_ = &machine; }

int TerminalFrontend::shownRows() const { return rows_ > textRows - 1 ? textRows : textRows - 1; }

bool TerminalFrontend::tooSmall() const { return rows_ < textRows - 1 || columns_ < textColumns; }

void TerminalFrontend::flush() {
    if (machine_ == nullptr || !session_.running() || session_.givenBack()) return;
    std::string leftOut;
    ScreenFrame frame =
        machine_->mode == DisplayMode::chart
            ? frameOfChart(machine_->chart, traits_.chartGlyphs, shownRows())
            : frameOfText(machine_->text, traits_.textGlyphs, shownRows(), &leftOut);
    if (machine_->mode == DisplayMode::chart) frame.image = chartImage();
    frame.title = shownTitle(*machine_);
    // A row the terminal has no room for is read in the title.
    if (!leftOut.empty()) frame.title += " | " + leftOut;
    const std::string bytes = writer_.update(frame, rows_, columns_);
    if (!bytes.empty()) writeToTerminal(bytes);
}

void TerminalFrontend::handleEvents() {
    const SessionEvents events = session_.takeEvents();
    if (events.end) {
        endSignal_ = events.endSignal;
        endProgram();
    }
    if (events.resized || events.resumed) {
        // A resize may have reflowed or cleared what the terminal showed.
        std::tie(rows_, columns_) = session_.size();
        if (auto pixels = session_.cellPixels(); pixels.first > 0) cellPixels_ = pixels;
        writer_.invalidate();
        flush();
    }
}

void TerminalFrontend::endProgram() {
    awaitLateAnswers();
    session_.stop();
    throw EndOfProgram{};
}

KeyPress TerminalFrontend::waitKey() {
    if (!session_.running()) throw EndOfProgram{};
    handleEvents();
    flush();
    for (;;) {
        if (auto key = decoder_.nextKey()) {
            // Under the notice that the terminal is too small the screen is
            // not seen: its keys are not taken. (Ctrl+C, Ctrl+\ and Ctrl+Z
            // are signals, which still work.)
            // The size is asked again first: a resize whose signal has not
            // been handled yet must not cost the keys typed after it.
            if (tooSmall()) std::tie(rows_, columns_) = session_.size();
            if (tooSmall()) continue;
            return *key;
        }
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
        if (inputWaiting(fds[0])) {
            char bytes[256];
            const ssize_t n = read(STDIN_FILENO, bytes, sizeof bytes);
            if (n == 0) endProgram();  // the terminal is gone
            if (n < 0) {
                if (errno != EINTR && errno != EAGAIN) endProgram();
                continue;
            }
            decoder_.feed(std::string_view(bytes, static_cast<size_t>(n)), now_ms());
            readReports();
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
        // Typed keys wait in the terminal's queue for the next waitKey, so
        // the terminal is only watched for its end: the hang-up signal goes
        // to the session's leader, which is not always this program.
        pollfd fds[2] = {{session_.eventFd(), POLLIN, 0}, {STDIN_FILENO, 0, 0}};
        if (poll(fds, 2, static_cast<int>(left)) <= 0) continue;
        if (fds[0].revents & POLLIN) handleEvents();
        if (fds[1].revents & (POLLHUP | POLLERR)) endProgram();
    }
}

}  // namespace quorvale
