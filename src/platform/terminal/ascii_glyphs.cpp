#include "platform/terminal/ascii_glyphs.h"

#include <array>

#include "platform/cp437.h"

namespace quorvale {

namespace {

// Bytes 128 to 255, sixteen a line: the accented letters with their accents
// taken off, the shades, the box drawing, the blocks, then the Greek and
// mathematical signs, which have no ASCII form.
constexpr char upperHalf[] =
    "CueaaaaceeeiiiAA"
    "E??ooouuyOU?????"
    "aiounN??????????"
    "###|++++++|+++++"
    "++++-++++++++-++"
    "+++++++++++#####"
    "????????????????"
    "??????????????# ";
static_assert(sizeof upperHalf == 129);

constexpr std::array<char, 256> makeTable() {
    std::array<char, 256> table{};
    for (int b = 0; b < 128; ++b) table[b] = b >= 0x21 && b < 0x7F ? static_cast<char>(b) : '?';
    table[0x00] = ' ';
    table[0x20] = ' ';
    for (int b = 128; b < 256; ++b) table[b] = upperHalf[b - 128];
    return table;
}

constexpr std::array<char, 256> asciiOf = makeTable();

}  // namespace

char asciiOfCp437(uint8_t byte) { return asciiOf[byte]; }

char32_t glyphOf(uint8_t byte, bool ascii) {
    return ascii ? static_cast<char32_t>(asciiOf[byte]) : cp437ToUnicode(byte);
}

}  // namespace quorvale
