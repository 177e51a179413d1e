#pragma once
// The PC's 8 x 16 text-mode font, built into the program: the glyphs of the
// 256 code page 437 characters as the 80 x 25 text screen showed them.
#include <array>
#include <cstdint>

namespace quorvale {

// Sixteen rows, the top bit the left pixel.
using Glyph16 = std::array<uint8_t, 16>;
const Glyph16& textGlyph(uint8_t character);

}  // namespace quorvale
