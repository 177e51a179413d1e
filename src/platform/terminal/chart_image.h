#pragma once
// The chart as a real image, for terminals that say they show one: sixel
// graphics (DEC's, kept by xterm, foot, mlterm, WezTerm, VTE) or the kitty
// terminal's graphics protocol. tmux and screen pass neither through.
#include <optional>
#include <string>
#include <vector>

#include "platform/chart_screen.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/screen_frame.h"

namespace quorvale {

enum class ChartImages { none, sixel, kitty };

// Asks the terminal what it shows: a kitty graphics query, the size of a
// character cell in pixels, and the device attributes, which every terminal
// answers and which therefore end the answers.
std::string imageQueries();
// What the answers say. The device attributes hold 4 where sixels are shown.
ChartImages imagesFromReports(const std::vector<TerminalReport>& reports);
// The cell size from an ESC [ 6 ; height ; width t report: {width, height}.
// The largest character cell believed, in pixels each way: a terminal that
// reports more is taken at this, so that no picture size can overflow.
inline constexpr int largestCellPixels = 256;
std::optional<std::pair<int, int>> cellSizeFromReports(const std::vector<TerminalReport>& reports);
// Whether the terminal knows the sixel display mode and has it reset.
bool sixelDisplayModeFromReports(const std::vector<TerminalReport>& reports);

// What the terminal has said about images. Its answers to imageQueries() are
// not waited for: they come in the input whenever the terminal sends them,
// between the keys, and the decoder sets them aside. Until the last of them
// has come the chart is drawn in cells.
struct ImageAnswers {
    bool asked = false;     // the queries were sent; answers to nothing are ignored
    bool complete = false;  // the device attributes, the last answer, have come
    ChartImages images = ChartImages::none;
    std::optional<std::pair<int, int>> cellPixels;  // {width, height}, when the terminal said
    bool sixelDisplayMode = false;  // the terminal knows the sixel display mode, and has it reset
    std::vector<TerminalReport> reports;  // those before the device attributes
};
// Takes the reports the decoder holds. True when they complete the answers.
bool takeImageAnswers(ImageAnswers& answers, KeyDecoder& decoder);

// Where a sixel picture goes. A picture drawn at the cursor leaves the
// cursor below it (or on its last row), and its graphics newlines scroll a
// terminal whose last row it covers. In the display mode (private mode 80
// set, and reset after it) the picture starts at the terminal's top left
// cell, nothing scrolls and the cursor stays where it was.
enum class SixelPlacement { atCursor, displayMode };

// The chart as a picture of width x height pixels over the screen's top
// rows, showing the chart's top sourceRows text rows (8 pixel rows each).
// With room below the screen, or in the display mode, it is the whole chart;
// otherwise it stops a row short of the terminal's last row, which stays in
// cells. The kitty picture leaves the cursor where it was and covers all the
// rows with the whole chart.
FrameImage sixelImage(const ChartScreen& chart, int rows, int sourceRows, int width_px,
                      int height_px, SixelPlacement placement = SixelPlacement::atCursor);
FrameImage kittyImage(const ChartScreen& chart, int rows, int width_px, int height_px);

}  // namespace quorvale
