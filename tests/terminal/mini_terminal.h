/*
 * play() walks the bytes once and splits them into title commands, CSI sequences, bells and
 * characters; csi() moves the cursor and sets the pen, and put() stamps the pen onto the cell
 * under the cursor. Cursor, pen and cells persist between calls, so partial updates add up as on a
 * real screen. No parser state persists, so a sequence or a UTF-8 character must arrive whole
 * within one call. Colours are held as PC colour numbers, which lets a test compare cells directly
 * with those of a frame.
 */
#pragma once
// A small terminal for the tests: it plays back what the screen writer sends
// (cursor moves, SGR colours in direct colour, clears, UTF-8 text, cursor
// shape and visibility) onto a grid, as a terminal with autowrap off would.
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/screen_frame.h"
#include "platform/terminal/terminal_colours.h"

namespace quorvale::testing {

struct MiniCell {
    char32_t character = U' ';
    int foreground = -1;  // PC colour, -1 the terminal's default
    int background = -1;
    bool blink = false;
};

class MiniTerminal {
  public:
    MiniTerminal(int rows, int columns) : rows_(rows), columns_(columns), cells_(rows * columns) {}

    void play(std::string_view bytes) {
        for (size_t i = 0; i < bytes.size();) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == ']') {
                // An operating system command, to BEL or ESC \: OSC 2 sets the title.
                size_t j = i + 2;
                while (j < bytes.size() && bytes[j] != '\a' && bytes[j] != 0x1b) ++j;
                const std::string_view text = bytes.substr(i + 2, j - i - 2);
                if (text.starts_with("2;")) title = std::string(text.substr(2));
                i = j + (j < bytes.size() && bytes[j] == 0x1b ? 2 : 1);
            } else if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
                size_t j = i + 2;
                while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7e)) ++j;
                csi(std::string(bytes.substr(i + 2, j - i - 2)), bytes[j]);
                i = j + 1;
            } else if (b == 0x07) {
                ++bells;
                ++i;
            } else {
                char32_t cp = b;
                // The lead byte tells how many bytes follow and how many of its own bits count: E2
                // 95 94 has two more, E2 & 0x0f is 2, and shifting in 0x15 and 0x14 gives U+2554.
                int extra = b >= 0xf0 ? 3 : b >= 0xe0 ? 2 : b >= 0xc0 ? 1 : 0;
                if (extra) cp = b & (0x3f >> extra);
                for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (bytes[i + k] & 0x3f);
                i += 1 + extra;
                put(cp);
            }
        }
    }

    const MiniCell& at(int row, int column) const {
        return cells_[(row - 1) * columns_ + column - 1];
    }
    int row = 1, column = 1;
    bool cursorVisible = true;
    int cursorShape = 0;
    int bells = 0;
    int writesOutside = 0;  // characters written beyond the 80 x 25 screen
    // Where the screen stands on the terminal: the rows above and the
    // columns left of it, and its rows.
    int screenTop = 0, screenLeft = 0, screenRows = textRows;
    std::string title;

  private:
    void put(char32_t cp) {
        if (row <= screenTop || row > screenTop + screenRows || column <= screenLeft ||
            column > screenLeft + textColumns)
            ++writesOutside;
        MiniCell& cell = cells_[(row - 1) * columns_ + column - 1];
        cell = MiniCell{cp, fg_, bg_, blink_};
        // With autowrap off the cursor stays in the last column, and the next character overwrites
        // the one there.
        if (column < columns_) ++column;
    }

    // Only exact matches count. A colour outside the sixteen gives -2, which equals neither the
    // default -1 nor a PC colour, so the comparison with the frame fails.
    static int pcOfRgb(int r, int g, int b) {
        for (int i = 0; i < 16; ++i)
            if (pcColours[i].red == r && pcColours[i].green == g && pcColours[i].blue == b)
                return i;
        return -2;
    }

    void csi(const std::string& params, char final) {
        // Starting with one zero makes a missing parameter read as 0, which the cases below turn
        // into their default: ESC[H goes to row 1, column 1, and ESC[3H to row 3, column 1.
        std::vector<int> n{0};
        bool isPrivate = !params.empty() && params[0] == '?';
        for (char c : params) {
            if (c == ';') n.push_back(0);
            if (c >= '0' && c <= '9') n.back() = n.back() * 10 + (c - '0');
        }
        switch (final) {
            case 'H':
                row = n[0] ? n[0] : 1;
                column = n.size() > 1 && n[1] ? n[1] : 1;
                break;
            case 'C':
                column += n[0] ? n[0] : 1;
                break;
            case 'J':
                // Erased cells take the current background, so the writer has to set the colour
                // before it clears.
                for (auto& c : cells_) c = MiniCell{U' ', -1, bg_, false};
                break;
            case 'h':
            case 'l':
                if (isPrivate && n[0] == 25) cursorVisible = final == 'h';
                break;
            case 'q':
                cursorShape = n[0];
                break;
            case 'm':
                for (size_t k = 0; k < n.size(); ++k) {
                    if (n[k] == 0) fg_ = bg_ = -1, blink_ = false;
                    if (n[k] == 5) blink_ = true;
                    if (n[k] == 25) blink_ = false;
                    if ((n[k] == 38 || n[k] == 48) && k + 4 < n.size() && n[k + 1] == 2) {
                        (n[k] == 38 ? fg_ : bg_) = pcOfRgb(n[k + 2], n[k + 3], n[k + 4]);
                        // Steps over the colour's own numbers. In 48;2;0;0;170 the zeros would
                        // otherwise be read as resets.
                        k += 4;
                    }
                }
                break;
        }
    }

    int rows_, columns_;
    std::vector<MiniCell> cells_;
    int fg_ = -1, bg_ = -1;
    bool blink_ = false;
};

}  // namespace quorvale::testing
