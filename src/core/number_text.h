#pragma once
// The text form of numbers on the screens, on paper and in the data files,
// and the readers of fields in the program's text files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error_positions.h"

namespace quorvale {

// " 5", "-5", " 42.36", " .5", "-.05", " 1.234568E+7", " 1E-8": a sign
// character (a blank for zero and positive values), then 7 significant digits
// at most.
std::string numberToText(double x);
// numberToText followed by one blank: the form written to screen, printer and files.
std::string printNumber(double x);
// The value of the number at the start of s, 0 when there is none. A value
// too large for a float is a numeric overflow (error code 6).
float textToNumber(std::string_view s, int16_t position = ErrorPosition::numberConversion);

// A whole number with commas between groups of three digits: 36525 as "36,525".
std::string withThousands(std::int64_t number);

// A text file opened for reading: its bytes and the reading position.
// Reading past its end is error 62.
struct TextFileReader {
    std::string bytes;
    std::size_t pos = 0;
    int16_t position = 0;  // the error position reported by a read past the end
};

std::string readLineField(TextFileReader& file);
float readNumberField(TextFileReader& file);
std::string readTextField(TextFileReader& file);

}  // namespace quorvale
