#include "platform/terminal/screen_writer.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "platform/cp437.h"
#include "text/utf8.h"

namespace quorvale {

namespace {

// A repaint of more cells than this hides the cursor while it draws, so the
// cursor is not seen running across the screen.
constexpr int hideCursorAbove_cells = 80;
// A gap of up to this many cells is crossed by sending its characters again,
// which costs fewer bytes than a cursor move.
constexpr int rewriteGap_cells = 3;
// Bells beyond this many in one flush are not sounded: they would only run together.
constexpr uint64_t maxBells = 3;

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// The terminal's cursor shape for the PC's top scan line: the two-line
// underline (6), the insert block (1), and the lower half (4), which no
// terminal but the Linux console has: it becomes a blinking block, told apart
// from the steady insert block.
int decscusrOf(int topScanLine) {
    if (topScanLine <= 2) return 2;  // steady block
    if (topScanLine <= 5) return 1;  // blinking block
    return 3;                        // blinking underline
}

int linuxCursorOf(int topScanLine) {
    if (topScanLine <= 2) return 6;  // full block
    if (topScanLine <= 5) return 4;  // lower half
    return 2;                        // underline
}

std::vector<std::string> wrapWords(const std::string& text, int width) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        if (static_cast<int>(word.size()) > width) word.resize(width);
        if (line.empty()) {
            line = word;
        } else if (static_cast<int>(line.size() + 1 + word.size()) <= width) {
            line += ' ' + word;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

void ScreenWriter::forgetImage() {
    if (image_) pendingErase_ += image_->erase;
    image_.reset();
}

void ScreenWriter::invalidate() {
    forgetImage();
    valid_ = false;
    attributes_.reset();
    position_.reset();
    cursorVisible_.reset();
    cursorShape_.reset();
    noticeFor_.reset();
    title_.reset();
}

std::string ScreenWriter::update(const ScreenFrame& frame, int terminalRows, int terminalColumns) {
    std::string out;
    if (bells_ && frame.bells > *bells_)
        out.append(std::min(frame.bells - *bells_, maxBells), '\a');
    bells_ = frame.bells;

    if (image_ && (!frame.image || frame.image->id != image_->id)) {
        // The cells under the old picture must be drawn again.
        forgetImage();
        valid_ = false;
    }
    out += pendingErase_;
    pendingErase_.clear();

    if (style_.titles && (title_ ? *title_ != frame.title : !frame.title.empty())) {
        // Control characters would end the title early.
        out += "\x1b]2;";
        for (char c : frame.title)
            out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? ' ' : c;
        out += '\a';
        title_ = frame.title;
    }

    if (terminalRows < frame.rows || terminalColumns < textColumns) {
        if (noticeFor_ != std::pair{terminalRows, terminalColumns}) {
            out += notice(terminalRows, terminalColumns);
            noticeFor_ = std::pair{terminalRows, terminalColumns};
        }
        return out;
    }
    noticeFor_.reset();

    // A larger terminal shows the screen in its middle, the margin in the
    // border's colour.
    const int top = (terminalRows - frame.rows) / 2, left = (terminalColumns - textColumns) / 2;
    if (top != top_ || left != left_ || frame.rows != shown_.rows ||
        frame.border != shown_.border) {
        forgetImage();
        out += pendingErase_;
        pendingErase_.clear();
        valid_ = false;
        top_ = top;
        left_ = left;
        shown_.rows = frame.rows;
        shown_.border = frame.border;
    }

    const int covered = frame.image ? frame.image->rows : 0;
    int changed = 0;
    for (int r = covered; r < frame.rows; ++r)
        for (int c = 0; c < textColumns; ++c)
            if (!valid_ || frame.cells[r][c] != shown_.cells[r][c]) ++changed;
    if (!valid_) {
        // Blank the whole terminal in the border's colour, so that a larger
        // one shows nothing but the screen and its margin.
        std::string border;
        appendBackground(border, style_.depth, frame.border);
        out += "\x1b[0;" + border + "m\x1b[2J";
        attributes_.reset();
        position_.reset();
    }
    if (changed > hideCursorAbove_cells && cursorVisible_ != false) {
        out += "\x1b[?25l";
        cursorVisible_ = false;
    }
    if (frame.image && !image_) {
        position_.reset();
        moveTo(out, 1, 1);
        out += frame.image->bytes;
        position_.reset();  // where a picture leaves the cursor differs between terminals
        image_ = frame.image;
    }
    for (int r = covered; r < frame.rows; ++r)
        for (int c = 0; c < textColumns; ++c) {
            const FrameCell& cell = frame.cells[r][c];
            if (valid_ && cell == shown_.cells[r][c]) continue;
            moveTo(out, r + 1, c + 1);
            writeCell(out, cell);
            shown_.cells[r][c] = cell;
        }
    valid_ = true;
    setCursor(out, frame.cursor, frame.rows);
    return out;
}

void ScreenWriter::writeCell(std::string& out, const FrameCell& cell) {
    setAttributes(out, Attributes{cell.foreground, cell.background, cell.blink},
                  cell.character == U' ');
    utf8::append(out, cell.character);
    // Past the last column the terminal's cursor stays on it (autowrap is
    // off) or stands beyond it, depending on the terminal's width.
    if (position_ && position_->second < textColumns) {
        ++position_->second;
    } else {
        position_.reset();
    }
}

void ScreenWriter::moveTo(std::string& out, int row, int column) {
    if (position_ && position_->first == row && position_->second <= column) {
        const int from = position_->second;
        const int gap = column - from;
        if (gap == 0) return;
        bool rewrite = gap <= rewriteGap_cells && attributes_.has_value();
        for (int c = from; rewrite && c < column; ++c) {
            const FrameCell& cell = shown_.cells[row - 1][c - 1];
            const bool sameLook =
                cell.character == U' '
                    ? cell.background == attributes_->background
                    : Attributes{cell.foreground, cell.background, cell.blink} == *attributes_;
            rewrite = cell.character < 0x80 && sameLook;
        }
        if (rewrite) {
            for (int c = from; c < column; ++c)
                out += static_cast<char>(shown_.cells[row - 1][c - 1].character);
        } else {
            out += "\x1b[";
            if (gap > 1) appendNumber(out, gap);
            out += 'C';
        }
        position_->second = column;
        return;
    }
    position_ = std::pair{row, column};
    row += top_;
    column += left_;
    out += "\x1b[";
    if (row != 1 || column != 1) appendNumber(out, row);
    if (column != 1) {
        out += ';';
        appendNumber(out, column);
    }
    out += 'H';
}

void ScreenWriter::setAttributes(std::string& out, Attributes wanted, bool blankCell) {
    if (attributes_) {
        // A blank shows only its background: keep whatever foreground is set.
        if (blankCell) {
            wanted.foreground = attributes_->foreground;
            wanted.blink = attributes_->blink;
        }
        if (wanted == *attributes_) return;
    }
    const bool eightColours = style_.depth == ColourDepth::ansi8;
    std::string parameters;
    const auto add = [&parameters](const std::string& p) {
        if (!parameters.empty()) parameters += ';';
        parameters += p;
    };
    if (!attributes_) {
        add("0");
        if (wanted.blink) add("5");
        if (eightColours && wanted.foreground >= 8) add("1");
    } else {
        if (wanted.blink != attributes_->blink) add(wanted.blink ? "5" : "25");
        if (eightColours && (wanted.foreground >= 8) != (attributes_->foreground >= 8))
            add(wanted.foreground >= 8 ? "1" : "22");
    }
    if (!attributes_ || wanted.foreground != attributes_->foreground) {
        std::string colour;
        appendForeground(colour, style_.depth, wanted.foreground);
        add(colour);
    }
    if (!attributes_ || wanted.background != attributes_->background) {
        std::string colour;
        appendBackground(colour, style_.depth, wanted.background);
        add(colour);
    }
    out += "\x1b[" + parameters + "m";
    attributes_ = wanted;
}

void ScreenWriter::setCursor(std::string& out, const Cursor& cursor, int rows) {
    const bool onScreen =
        cursor.row >= 1 && cursor.row <= rows && cursor.column >= 1 && cursor.column <= textColumns;
    if (!cursor.visible || !onScreen) {
        if (cursorVisible_ != false) out += "\x1b[?25l";
        cursorVisible_ = false;
        return;
    }
    switch (style_.cursorShapes) {
        case CursorShapes::decscusr: {
            const int shape = decscusrOf(cursor.topScanLine);
            if (cursorShape_ != shape) {
                out += "\x1b[";
                appendNumber(out, shape);
                out += " q";
            }
            cursorShape_ = shape;
            break;
        }
        case CursorShapes::linuxConsole: {
            const int shape = linuxCursorOf(cursor.topScanLine);
            if (cursorShape_ != shape) {
                out += "\x1b[?";
                appendNumber(out, shape);
                out += 'c';
            }
            cursorShape_ = shape;
            break;
        }
        case CursorShapes::none:
            break;
    }
    moveTo(out, cursor.row, cursor.column);
    if (cursorVisible_ != true) out += "\x1b[?25h";
    cursorVisible_ = true;
}

std::string ScreenWriter::notice(int terminalRows, int terminalColumns) {
    // What is on the terminal now is the notice, not the screen.
    forgetImage();
    std::string out = pendingErase_;
    pendingErase_.clear();
    valid_ = false;
    attributes_.reset();
    position_.reset();
    cursorVisible_ = false;
    out += "\x1b[0m\x1b[?25l\x1b[2J";
    if (terminalRows < 1 || terminalColumns < 1) return out;
    const std::string text =
        "QUORVALE needs a terminal of at least 80 x 24 characters. This one is " +
        std::to_string(terminalColumns) + " x " + std::to_string(terminalRows) +
        ": please make it larger.";
    const auto lines = wrapWords(text, terminalColumns);
    const int shown = std::min<int>(static_cast<int>(lines.size()), terminalRows);
    for (int i = 0; i < shown; ++i) {
        out += "\x1b[";
        appendNumber(out, i + 1);
        out += 'H';
        out += lines[i];
    }
    return out;
}

std::string enterSequence(const TerminalStyle& style) {
    // The alternate screen (which also saves the cursor), no autowrap, so
    // that writing the last column never scrolls, and no cursor until the
    // first screen is drawn.
    std::string out = "\x1b[?1049h\x1b[?7l\x1b[?25l";
    // The terminal's title kept on its stack of titles, where it has one.
    if (style.titles) out += "\x1b[22;2t";
    if (style.setsPalette) {
        // Its sixteen colours made the PC's, in one sequence.
        out += "\x1b]4";
        static constexpr char hex[] = "0123456789abcdef";
        for (int pc = 0; pc < 16; ++pc) {
            const Rgb c = pcColours[pc];
            out += ';' + std::to_string(ansiColourOf(pc)) + ";rgb:";
            const int channels[3] = {c.red, c.green, c.blue};
            for (int i = 0; i < 3; ++i) {
                if (i > 0) out += '/';
                out += hex[channels[i] >> 4];
                out += hex[channels[i] & 15];
            }
        }
        out += '\a';
    }
    return out;
}

std::string leaveSequence(const TerminalStyle& style) {
    std::string out = "\x1b[0m\x1b[?25h";
    if (style.cursorShapes == CursorShapes::decscusr)
        out += "\x1b[0 q";  // the terminal's own shape
    if (style.cursorShapes == CursorShapes::linuxConsole) out += "\x1b[?0c";
    if (style.setsPalette) out += "\x1b]104\a";  // the terminal's own colours
    // The title back from the stack; a terminal without one is left with an
    // empty title, which it shows as its default.
    if (style.titles) out += "\x1b]2;\a\x1b[23;2t";
    out += "\x1b[?7h\x1b[?1049l";
    return out;
}

}  // namespace quorvale
