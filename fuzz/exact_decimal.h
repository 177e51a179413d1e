#pragma once
// The exact decimal value of a double, worked out with schoolbook big-number
// arithmetic: the independent reference the number text targets check the
// program's rounding against.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvale::fuzzing {

// magnitude = 0.digits times 10 to the exponent; digits has no leading or
// trailing zeros.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

namespace detail {

// A big number as little-endian limbs of nine decimal digits.
using Limbs = std::vector<uint64_t>;
constexpr uint64_t limbBase = 1000000000;

inline void multiply(Limbs& n, uint64_t factor) {
    uint64_t carry = 0;
    for (uint64_t& limb : n) {
        const uint64_t v = limb * factor + carry;
        limb = v % limbBase;
        carry = v / limbBase;
    }
    for (; carry; carry /= limbBase) n.push_back(carry % limbBase);
}

// n times base to the count, a few factors at a time (each below 2 to the 30,
// so no product of a limb overflows).
inline void multiplyByPower(Limbs& n, uint64_t base, int perStep, int count) {
    uint64_t step = 1;
    for (int i = 0; i < perStep; ++i) step *= base;
    for (; count >= perStep; count -= perStep) multiply(n, step);
    for (; count > 0; --count) multiply(n, base);
}

inline std::string decimalText(const Limbs& n) {
    std::string text = std::to_string(n.back());
    for (auto it = n.rbegin() + 1; it != n.rend(); ++it) {
        const std::string limb = std::to_string(*it);
        text += std::string(9 - limb.size(), '0') + limb;
    }
    return text;
}

}  // namespace detail

// Every digit of a finite, non-zero magnitude: a double is m times 2 to the
// k, which is m times 5 to the -k over 10 to the -k when k is negative.
inline Decimal exactDecimal(double magnitude) {
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    const uint64_t mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const int k = binaryExponent - 53;
    detail::Limbs n{mantissa % detail::limbBase, mantissa / detail::limbBase};
    if (n.back() == 0) n.pop_back();
    if (k > 0) detail::multiplyByPower(n, 2, 29, k);
    if (k < 0) detail::multiplyByPower(n, 5, 12, -k);
    Decimal d;
    d.digits = detail::decimalText(n);
    d.exponent = static_cast<int>(d.digits.size()) + (k < 0 ? k : 0);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounded to 7 significant digits the way the program's number text does
// it: a 5 or more in the eighth digit rounds up, away from zero.
inline Decimal roundToSevenDigits(Decimal d) {
    if (d.digits.size() > 7) {
        const bool up = d.digits[7] >= '5';
        d.digits.resize(7);
        if (up) {
            int i = 6;
            while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
            if (i >= 0) {
                ++d.digits[i];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                ++d.exponent;
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// The same value as a text strtod reads: 0.digits E exponent.
inline std::string scientific(const Decimal& d) {
    return "0." + d.digits + "e" + std::to_string(d.exponent);
}

}  // namespace quorvale::fuzzing
