// textToNumber on any text, and numberToText on any float or double.
//
// Properties:
// - textToNumber never fails but with a numeric overflow (code 6), and what
//   it gives is a finite float.
// - numberToText(x) holds the 7 significant digits of x rounded at the eighth
//   (5 or more rounds up), checked against an exact big-number expansion, in
//   the layout its decimal exponent calls for.
// - Read back, that text gives x rounded to 7 significant digits: the 7-digit
//   decimal read in double and stored as a float, as every number the
//   program reads is. That is x itself only where 7 digits tell x from its
//   neighbours; a float needing 8 or 9 digits cannot come back exactly.
// - Printing the float read back gives the same text again, so a number
//   printed once stays as it is however often it is read and written
//   (LOCFILE.DAT is rewritten at every start). Except next to a power of ten
//   that no float holds (1E+28, 1E-38): the float nearest it lies below it,
//   where 7 digits reach ten times finer, and prints as 9.999999E+27; that
//   text then stays. Checked for every float, these 16 are the only ones.
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "core/number_text.h"
#include "exact_decimal.h"
#include "fuzz_support.h"
#include "platform/failure.h"

using namespace quorvale;
using namespace quorvale::fuzzing;

namespace {

// The text the rules give for a rounded magnitude, without the sign.
std::string expectedBody(const Decimal& d) {
    const int s = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    if (s <= e && e <= 7) return d.digits + std::string(e - s, '0');
    if (e < s && s - e <= 7) {
        if (e > 0) return d.digits.substr(0, e) + "." + d.digits.substr(e);
        return "." + std::string(-e, '0') + d.digits;
    }
    std::string out(1, d.digits[0]);
    if (s > 1) out += "." + d.digits.substr(1);
    out += e - 1 >= 0 ? "E+" : "E-";
    out += std::to_string(std::abs(e - 1));
    return out;
}

// Checks the text of x and returns the rounded decimal it stands for.
Decimal checkText(double x, const std::string& text) {
    FUZZ_CHECK(text.size() >= 2);
    if (x == 0) {
        FUZZ_CHECK(text == " 0");
        return {};
    }
    FUZZ_CHECK(text[0] == (x < 0 ? '-' : ' '));
    const Decimal rounded = roundToSevenDigits(exactDecimal(std::fabs(x)));
    FUZZ_CHECK(text.substr(1) == expectedBody(rounded));
    FUZZ_CHECK(printNumber(x) == text + " ");
    return rounded;
}

void checkFloat(float x) {
    if (!std::isfinite(x)) return;
    const std::string text = numberToText(x);
    const Decimal rounded = checkText(x, text);
    const float back = textToNumber(text);
    if (x == 0) {
        FUZZ_CHECK(back == 0);
        return;
    }
    // The largest float rounds down to 3.402823E+38, so every float's text
    // reads back without overflow.
    const float nearest = static_cast<float>(std::strtod(scientific(rounded).c_str(), nullptr));
    FUZZ_CHECK(std::fabs(back) == nearest);
    FUZZ_CHECK(std::signbit(back) == std::signbit(x));
    const std::string again = numberToText(back);
    if (again != text) {
        FUZZ_CHECK(rounded.digits == "1");
        FUZZ_CHECK(numberToText(textToNumber(again)) == again);
    }
}

void checkDouble(double x) {
    if (!std::isfinite(x) || x == 0) return;
    const std::string text = numberToText(x);
    const Decimal rounded = checkText(x, text);
    const double value = std::strtod(scientific(rounded).c_str(), nullptr);
    const bool fits = static_cast<float>(value) <= std::numeric_limits<float>::max();
    try {
        const float back = textToNumber(text);
        FUZZ_CHECK(fits);
        FUZZ_CHECK(std::fabs(back) == static_cast<float>(value));
    } catch (const PlatformFailure& f) {
        FUZZ_CHECK(!fits);
        FUZZ_CHECK(f.errorCode == ErrorCode::overflow);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The bytes as a typed or stored number text.
    try {
        const float value = textToNumber(asText(data, size));
        FUZZ_CHECK(std::isfinite(value));
        checkFloat(value);
    } catch (const PlatformFailure& f) {
        FUZZ_CHECK(f.errorCode == ErrorCode::overflow);
    }
    // The first bytes as the bits of a float and of a double.
    if (size >= sizeof(float)) {
        float x;
        std::memcpy(&x, data, sizeof x);
        checkFloat(x);
    }
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        checkDouble(x);
    }
    return 0;
}
