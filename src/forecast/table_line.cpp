#include "forecast/table_line.h"

#include <cstring>

#include "dates/calendar.h"
#include "forecast/prime_times.h"

namespace quorvale {

namespace {

// A line laid out as the screen's and the printer's tab and text calls lay
// it from column 1: a tab pads with blanks up to its column, never back.
// The parts are a few characters each, so they are copied as fixed blocks
// of 32 characters, and blanks as one block of 64: each block may run past
// the line's end, where the next part or tab writes over it.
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
constexpr char fourBlanks[LineLayout::block] = {' ', ' ', ' ', ' '};

// The screen's line and the printer's: label at 20, the earlier time at 42
// on the screen (a tab to 38 and four blanks) and 44 on the printer, the
// later time at 51 and 57. A label is at most 64 characters and a clock text
// at most 32, so the layout's room is never exceeded.
void layOutScreenLine(LineLayout& line, std::string_view label, const PrimeTimeTexts& times) {
    line.tab(20);
    line.addFromBlock(label);
    line.tab(38);
    line.addFromBlock({fourBlanks, 4});
    line.addFromBlock(times.earlier());
    line.tab(51);
    line.addFromBlock(times.later());
}

void layOutPrinterLine(LineLayout& line, std::string_view label, const PrimeTimeTexts& times) {
    line.tab(20);
    line.addFromBlock(label);
    line.tab(44);
    line.addFromBlock(times.earlier());
    line.tab(57);
    line.addFromBlock(times.later());
}

// The screen's line through its calls: for a label that does not fit the
// layout, or a row that would wrap past column 80.
void writeScreenLineByCalls(PcTextScreen& s, std::string_view label, const PrimeTimeTexts& times) {
    tabTo(s, 20);
    writeText(s, label);
    tabTo(s, 38);
    writeText(s, "    ");
    writeText(s, times.earlier());
    tabTo(s, 51);
    writeText(s, times.later());
}

}  // namespace

void writeTableLine(Context& ctx) {
    PcTextScreen& s = ctx.machine.text;
    Printer& p = ctx.machine.printer;
    WorkingState& st = ctx.state;
    const PrimeTimeTexts times = primeTimeTexts(st.moonOverhead);
    const bool hardCopy = st.hardCopy == 1;
    if (st.headerShown == 0) {
        clearScreen(s);
        st.headerShown = 1;
        moveCursor(s, 9, 20);
        writeText(s, "    DATE                PRIME TIMES");
        endLine(s);
        moveCursor(s, 11, 1);
        if (hardCopy) {
            printTab(p, 22);
            printText(p, "   DATE                   PRIME TIMES");
            printEndLine(p);
            printEndLine(p);
        }
    }
    // The label goes to the screen and the printer from a buffer of the line's own.
    char labelBuffer[64];
    std::string_view label = writeDateLabel(st.date, labelBuffer);
    std::string longLabel;
    if (label.empty()) {
        longLabel = formatDateLabel(st.date);
        label = longLabel;
    }
    static_assert(56 + sizeof labelBuffer + 2 * PrimeTimeTexts::clockTextRoom <= LineLayout::room);
    const bool fitsLayout = label.size() <= sizeof labelBuffer;
    // Every line starts at column 1 and ends before column 80: the screen
    // takes it in one write, the same cells as the calls would write.
    if (fitsLayout && s.cursor.column == 1) {
        LineLayout line;
        layOutScreenLine(line, label, times);
        if (line.text().size() <= static_cast<std::size_t>(textColumns))
            writeText(s, line.text());
        else
            writeScreenLineByCalls(s, label, times);
    } else {
        writeScreenLineByCalls(s, label, times);
    }
    endLine(s);
    if (hardCopy) {
        if (fitsLayout && p.line.empty()) {
            LineLayout line;
            layOutPrinterLine(line, label, times);
            printLine(p, line.text());
        } else {
            printTab(p, 20);
            printText(p, label);
            printTab(p, 44);
            printText(p, times.earlier());
            printTab(p, 57);
            printText(p, times.later());
            printEndLine(p);
        }
    }
}

}  // namespace quorvale
