#include <algorithm>

#include "platform/cp437.h"
#include "platform/terminal/screen_frame.h"

namespace quorvale {

ScreenFrame frameOfText(const PcTextScreen& screen) {
    ScreenFrame frame;
    for (int r = 0; r < textRows; ++r)
        for (int c = 0; c < textColumns; ++c) {
            const TextCell& cell = screen.cells[r][c];
            frame.cells[r][c] = FrameCell{
                .character = cp437ToUnicode(cell.character),
                .foreground = static_cast<uint8_t>(cell.foreground & 15),
                .background = static_cast<uint8_t>(cell.background & 7),
                .blink = (cell.foreground & 16) != 0,
            };
        }
    frame.cursor = screen.cursor;
    // After a write that filled column 80 the cursor stands "past the end";
    // the PC showed it on column 80.
    frame.cursor.column = std::min(frame.cursor.column, textColumns);
    frame.bells = screen.bells;
    return frame;
}

}  // namespace quorvale
