#pragma once
// Sends a frame to the terminal as escape sequences: only the cells that
// differ from what the terminal already shows, with as few cursor moves and
// colour changes as it takes. Pure: it returns the bytes, the caller writes
// them with one write().
#include <optional>
#include <string>
#include <utility>

#include "platform/terminal/screen_frame.h"
#include "platform/terminal/terminal_colours.h"

namespace quorvale {

// How the terminal is told the cursor's shape.
enum class CursorShapes {
    decscusr,      // ESC [ n SP q: xterm and nearly every terminal since
    linuxConsole,  // ESC [ ? n c, which has the PC's lower-half cursor
    none,
};

struct TerminalStyle {
    ColourDepth depth = ColourDepth::direct;
    CursorShapes cursorShapes = CursorShapes::decscusr;
    bool titles = true;        // the terminal has a title (OSC 2) to name the screen in
    bool setsPalette = false;  // its sixteen colours are set to the PC's (OSC 4), and reset after
};

class ScreenWriter {
  public:
    explicit ScreenWriter(TerminalStyle style) : style_(style) {}

    // Forgets what the terminal shows (after a resize, a suspension, a
    // terminal reset): the next update repaints everything.
    void invalidate();

    // The bytes that bring a terminal of the given size from what it shows
    // to the frame. A terminal smaller than the frame (80 x its rows) gets a
    // notice of the size the screen needs instead; a larger one shows the
    // frame in its middle, the margin in the frame's border colour. A frame's
    // picture is sent once and covers its rows until it changes; its title
    // is sent when it changes.
    std::string update(const ScreenFrame& frame, int terminalRows, int terminalColumns);

  private:
    struct Attributes {
        uint8_t foreground = 7;
        uint8_t background = 0;
        bool blink = false;
        bool operator==(const Attributes&) const = default;
    };

    void writeCell(std::string& out, const FrameCell& cell);
    void moveTo(std::string& out, int row, int column);
    void setAttributes(std::string& out, Attributes wanted, bool blankCell);
    void setCursor(std::string& out, const Cursor& cursor, int rows);
    std::string notice(int terminalRows, int terminalColumns);
    void forgetImage();

    TerminalStyle style_;
    bool valid_ = false;  // shown_ is what the terminal shows
    ScreenFrame shown_;
    std::optional<Attributes> attributes_;         // the terminal's current SGR, if known
    std::optional<std::pair<int, int>> position_;  // the terminal's cursor (row, column), if known
    std::optional<bool> cursorVisible_;
    std::optional<int> cursorShape_;
    std::optional<uint64_t> bells_;
    std::optional<std::pair<int, int>> noticeFor_;  // the size the notice on screen was drawn for
    std::shared_ptr<const FrameImage> image_;       // the picture the terminal shows
    std::string pendingErase_;  // what takes off a picture the terminal may still show
    int top_ = 0, left_ = 0;    // the terminal rows and columns above and left of the screen
    std::optional<std::string> title_;  // the title the terminal shows, if known
};

// Written by the frontend when it takes over the terminal and when it gives
// it back; kept here so that every sequence the program sends is in one place.
std::string enterSequence(const TerminalStyle& style);
std::string leaveSequence(const TerminalStyle& style);

}  // namespace quorvale
