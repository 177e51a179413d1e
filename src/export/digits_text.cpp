/*
 * Appends whole numbers with leading zeros straight onto a text, with a short path for two digits
 * that hands values outside 0 to 99 to the general one.
 */
#include "export/digits_text.h"

#include <charconv>

namespace quorvale::exporting {

void appendTwoDigits(std::string& text, int value) {
    if (value < 0 || value > 99) {
        appendZeroPadded(text, value, 2);
        return;
    }
    const char digits[2] = {char('0' + value / 10), char('0' + value % 10)};
    text.append(digits, 2);
}

void appendZeroPadded(std::string& text, long long value, int width) {
    // The largest magnitude has 19 digits, so to_chars has room enough.
    char digits[24];
    // The magnitude as unsigned, so that the least long long has one too.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    // For -7 at width 4 the length is 2, so two zeros follow the minus.
    const int length = static_cast<int>(end - digits) + (value < 0 ? 1 : 0);
    if (value < 0) text += '-';
    if (length < width) text.append(static_cast<std::size_t>(width - length), '0');
    text.append(digits, end);
}

}  // namespace quorvale::exporting
