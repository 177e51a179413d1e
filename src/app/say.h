#pragma once
// The program's one line on standard error: "quorvale: " and the line as a
// terminal may show it (terminalLine), however much of it came from outside.
#include <iostream>
#include <string_view>

#include "platform/shown_text.h"

namespace quorvale {

inline void sayError(std::string_view line) {
    std::cerr << "quorvale: " << terminalLine(line, 4000) << "\n";
}

}  // namespace quorvale
