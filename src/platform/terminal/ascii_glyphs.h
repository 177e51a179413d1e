#pragma once
// The PC's characters for a terminal that shows ASCII only: box drawing as
// + - |, shades and blocks as #, accented letters as their base letter, and
// anything else as ?.
#include <cstdint>

namespace quorvale {

char asciiOfCp437(uint8_t byte);

}  // namespace quorvale
