#pragma once
// The PC's characters for a terminal that shows ASCII only: box drawing as
// + - |, shades and blocks as #, accented letters as their base letter, and
// anything else as ?.
#include <cstdint>

namespace quorvale {

char asciiOfCp437(uint8_t byte);
// The character a terminal shows for a PC character: its ASCII stand-in, or
// its Unicode character.
char32_t glyphOf(uint8_t byte, bool ascii);

}  // namespace quorvale
