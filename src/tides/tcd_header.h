#pragma once
// The ASCII header of a TCD harmonics file, checked before libtcd sees the
// file: libtcd trusts it (a missing or absurd field stops the program with
// an assertion), so every field it reads must be there and in range.
#include <string>
#include <string_view>

namespace quorvale::tides {

// Given the file's bytes (at least its header; fileSize the whole file's
// length), returns why it is not a TCD file libtcd can be given, or empty.
std::string tcdHeaderProblem(std::string_view bytes, std::size_t fileSize);

}  // namespace quorvale::tides
