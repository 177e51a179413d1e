#pragma once
// The text of a prime-times table line, laid out as the screen's and the
// printer's tab and text calls lay it from column 1: the date label, then
// the two prime times.
#include <cstring>
#include <string_view>

#include "classic/prime_times.h"

namespace quorvale {

// A line laid out from column 1: a tab pads with blanks up to its column,
// never back. The parts are a few characters each, so they are copied as
// fixed blocks of 32 characters, and blanks as one block of 64: each block
// may run past the line's end, where the next part or tab writes over it.
class LineLayout {
  public:
    static constexpr std::size_t room = 256;
    // Characters of a part that may be read: at least a block's.
    static constexpr std::size_t block = 32;
    void tab(int column) {
        static constexpr char blanks[64] = {
            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
            ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
        const std::size_t to = static_cast<std::size_t>(column - 1);
        if (length_ >= to) return;
        if (to - length_ <= sizeof blanks)
            std::memcpy(text_ + length_, blanks, sizeof blanks);
        else
            std::memset(text_ + length_, ' ', to - length_);
        length_ = to;
    }
    // A part whose storage holds at least a block's characters from its start.
    void addFromBlock(std::string_view text) {
        if (text.size() <= block)
            std::memcpy(text_ + length_, text.data(), block);
        else
            std::memcpy(text_ + length_, text.data(), text.size());
        length_ += text.size();
    }
    std::string_view text() const { return {text_, length_}; }

  private:
    char text_[room + 64];
    std::size_t length_ = 0;
};

// Four blanks, in storage of a block.
inline constexpr char fourBlanks[LineLayout::block] = {' ', ' ', ' ', ' '};

// The screen's line: the label at 20, the earlier time at 42 (a tab to 38
// and four blanks), the later time at 51. The label is at most 64
// characters and each clock text at most 32, so the layout's room is never
// exceeded; the label's and the times' storage must hold a block each.
inline void layOutScreenLine(LineLayout& line, std::string_view label,
                             const PrimeTimeTexts& times) {
    line.tab(20);
    line.addFromBlock(label);
    line.tab(38);
    line.addFromBlock({fourBlanks, 4});
    line.addFromBlock(times.earlier());
    line.tab(51);
    line.addFromBlock(times.later());
}

// The printer's line: the label at 20, the times at 44 and 57.
inline void layOutPrinterLine(LineLayout& line, std::string_view label,
                              const PrimeTimeTexts& times) {
    line.tab(20);
    line.addFromBlock(label);
    line.tab(44);
    line.addFromBlock(times.earlier());
    line.tab(57);
    line.addFromBlock(times.later());
}

}  // namespace quorvale
