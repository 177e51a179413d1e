/*
 * Draws one line of progress on standard error and redraws it in place. progressText builds the
 * line from the counts and a width; showProgress decides whether it is time to draw, and
 * endProgress wipes the line. The ProgressBar passed between them remembers whether a line is on
 * the screen and when it was drawn.
 */
#include "app/progress_bar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorvale {

namespace {

constexpr double firstDrawSeconds = 1.0;
constexpr double redrawSeconds = 0.1;

// 64 seconds give "1:04" and 3725 give "1:02:05".
std::string durationText(double seconds) {
    const long whole = std::lround(seconds);
    char text[32];
    if (whole >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60,
                      whole % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    }
    return text;
}

// Asked at each redraw, so a resized terminal is followed. A width of 0 counts as unknown and
// gives 80.
int terminalColumns() {
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
    return 80;
}

}  // namespace

std::string progressText(const exporting::BatchProgress& progress, int width) {
    // The days when the making counts them: a batch of a few long places
    // moves while its first place is made.
    const bool byDays = progress.daysTotal > 0;
    const double done = double(byDays ? progress.daysDone : progress.done);
    const double total = double(byDays ? progress.daysTotal : progress.total);
    // The average since the start: 300 of 1200 places in 2 seconds is 150 a second, which leaves
    // 900 / 150, "0:06 left". A rate of 0 would divide by zero below, so dashes stand in for the
    // time.
    const double rate = progress.seconds > 0 ? done / progress.seconds : 0;
    char text[160];
    if (byDays) {
        std::snprintf(text, sizeof text, "%zu/%zu days  %zu/%zu places  %.0f days/s  ",
                      progress.daysDone, progress.daysTotal, progress.done, progress.total, rate);
    } else {
        std::snprintf(text, sizeof text, "%zu/%zu places  %.0f/s  ", progress.done, progress.total,
                      rate);
    }
    std::string line = text;
    line += rate > 0 ? durationText((total - done) / rate) + " left" : "--:-- left";
    // The bar's two spaces and brackets take 4 columns and the fifth stays free. Under 10 columns
    // no bar is drawn.
    const int barWidth = std::min(40, width - static_cast<int>(line.size()) - 5);
    if (barWidth >= 10) {
        const int filled = total <= 0 ? barWidth : static_cast<int>(barWidth * done / total);
        line += "  [" + std::string(filled, '#') + std::string(barWidth - filled, '.') + "]";
    }
    // The last column is left empty so that the line does not wrap, since "\r" only returns to the
    // start of the current row.
    if (static_cast<int>(line.size()) > width - 1) line.resize(std::max(0, width - 1));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

ProgressBar progressBarOnStandardError() {
    ProgressBar bar;
    bar.enabled = ::isatty(STDERR_FILENO) == 1;
    return bar;
}

void showProgress(ProgressBar& bar, const exporting::BatchProgress& progress) {
    if (!bar.enabled || progress.seconds < firstDrawSeconds) return;
    // The draw at the last place skips the wait, so the full count is shown even just after
    // another redraw.
    if (bar.shown && progress.seconds - bar.drawnAt < redrawSeconds &&
        progress.done != progress.total)
        return;
    // The escape clears to the end of the row, which removes what a longer earlier line left
    // behind.
    std::fprintf(stderr, "\r%s\x1b[K", progressText(progress, terminalColumns()).c_str());
    std::fflush(stderr);
    bar.shown = true;
    bar.drawnAt = progress.seconds;
}

// Clearing shown makes a second call do nothing.
void endProgress(ProgressBar& bar) {
    if (!bar.shown) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    bar.shown = false;
}

}  // namespace quorvale
