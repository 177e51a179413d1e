#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/float_rules.h"
#include "platform/failure.h"

namespace quorvale {

namespace {

constexpr int significantDigits = 7;

// The digits d1..ds (trailing zeros dropped) and the exponent e such that
// the magnitude is 0.d1d2...ds times 10 to the e.
struct DecimalForm {
    std::string digits;
    int exponent = 0;
};

DecimalForm roundToSignificant(double magnitude) {
    // Enough digits that the eighth is the true eighth digit of the value:
    // the rounding looks at that digit alone (5 or more rounds up).
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.60e", magnitude);
    std::string text(buffer);
    std::size_t ePos = text.find('e');
    int exponent10 = std::atoi(text.c_str() + ePos + 1);
    std::string all;
    for (std::size_t i = 0; i < ePos; ++i)
        if (text[i] != '.') all += text[i];
    std::string digits = all.substr(0, significantDigits);
    int exponent = exponent10 + 1;
    if (all[significantDigits] >= '5') {
        int i = significantDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    return {digits, exponent};
}

std::string exponentLayout(const DecimalForm& form) {
    std::string out(1, form.digits[0]);
    if (form.digits.size() > 1) out += "." + form.digits.substr(1);
    int power = form.exponent - 1;
    out += power >= 0 ? "E+" : "E-";
    out += std::to_string(std::abs(power));
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A whole number of up to seven digits needs no rounding: its digits are its
// text, behind the sign character. Every date label, prime time and table
// line takes this path, which saves the 60-digit formatting of numberToText
// (most of the cost of a date).
std::string wholeNumberText(bool negative, int32_t magnitude) {
    char buffer[12];
    buffer[0] = negative ? '-' : ' ';
    const auto written = std::to_chars(buffer + 1, buffer + sizeof buffer, magnitude);
    return std::string(buffer, written.ptr);
}

}  // namespace

std::string withThousands(std::int64_t number) {
    // The magnitude unsigned, so that the lowest int64 keeps its digits too.
    const std::uint64_t magnitude =
        number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    std::string digits = std::to_string(magnitude);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return number < 0 ? "-" + digits : digits;
}

std::string numberToText(double x) {
    if (x == 0 || std::isnan(x)) return " 0";
    if (std::isinf(x)) return x < 0 ? "-1.701412E+38" : " 1.701412E+38";
    if (const double magnitude = std::fabs(x);
        magnitude < 1e7 && magnitude == std::trunc(magnitude))
        return wholeNumberText(x < 0, static_cast<int32_t>(magnitude));
    DecimalForm form = roundToSignificant(std::fabs(x));
    const int s = static_cast<int>(form.digits.size());
    const int e = form.exponent;
    std::string body;
    if (s <= e && e <= significantDigits) {
        body = form.digits + std::string(e - s, '0');
    } else if (e < s && s - e <= significantDigits) {
        if (e > 0)
            body = form.digits.substr(0, e) + "." + form.digits.substr(e);
        else
            body = "." + std::string(-e, '0') + form.digits;
    } else {
        body = exponentLayout(form);
    }
    return (x < 0 ? "-" : " ") + body;
}

std::string printNumber(double x) { return numberToText(x) + " "; }

float textToNumber(std::string_view s, int16_t position) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n')) ++i;
    std::string accepted;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) accepted += s[i++];
    bool anyDigit = false;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (isDigit(s[i])) {
            accepted += s[i];
            anyDigit = true;
        } else if (s[i] == '.' && !point) {
            accepted += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return 0.0f;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exponent += s[j++];
        bool expDigit = false;
        while (j < s.size() && isDigit(s[j])) {
            exponent += s[j++];
            expDigit = true;
        }
        if (expDigit) accepted += exponent;
    }
    // Only digits, a point, a sign and an exponent reach strtod: no hex, no "inf".
    double value = std::strtod(accepted.c_str(), nullptr);
    return storeFloat(value, position);
}

namespace {

constexpr char ctrlZ = 26;

bool atEnd(const TextFileReader& f) { return f.pos >= f.bytes.size() || f.bytes[f.pos] == ctrlZ; }

[[noreturn]] void pastEnd(const TextFileReader& f) {
    throw PlatformFailure{ErrorCode::inputPastEnd, f.position};
}

void skipBlanks(TextFileReader& f) {
    while (f.pos < f.bytes.size() && f.bytes[f.pos] == ' ') ++f.pos;
}

// After the character that ended a number or text field: skip blanks, tabs
// and line feeds, then consume one comma, or a carriage return with the line
// feed after it.
void skipFieldEnd(TextFileReader& f) {
    while (f.pos < f.bytes.size() &&
           (f.bytes[f.pos] == ' ' || f.bytes[f.pos] == '\t' || f.bytes[f.pos] == '\n'))
        ++f.pos;
    if (f.pos < f.bytes.size() && f.bytes[f.pos] == ',') {
        ++f.pos;
    } else if (f.pos < f.bytes.size() && f.bytes[f.pos] == '\r') {
        ++f.pos;
        if (f.pos < f.bytes.size() && f.bytes[f.pos] == '\n') ++f.pos;
    }
}

}  // namespace

std::string readLineField(TextFileReader& f) {
    if (atEnd(f)) pastEnd(f);
    std::string text;
    while (!atEnd(f)) {
        char c = f.bytes[f.pos++];
        if (c == '\r') {
            if (f.pos < f.bytes.size() && f.bytes[f.pos] == '\n') ++f.pos;
            break;
        }
        text += c;
    }
    return text;
}

float readNumberField(TextFileReader& f) {
    skipBlanks(f);
    if (atEnd(f)) pastEnd(f);
    std::string collected;
    while (!atEnd(f)) {
        char c = f.bytes[f.pos];
        if (c == ' ' || c == ',' || c == '\r') {
            ++f.pos;
            skipFieldEnd(f);
            break;
        }
        ++f.pos;
        if (c != '\t' && c != '\n') collected += c;
    }
    return textToNumber(collected, f.position);
}

std::string readTextField(TextFileReader& f) {
    skipBlanks(f);
    if (atEnd(f)) pastEnd(f);
    std::string text;
    if (f.bytes[f.pos] == '"') {
        ++f.pos;
        while (!atEnd(f) && f.bytes[f.pos] != '"') text += f.bytes[f.pos++];
        if (!atEnd(f)) {
            ++f.pos;
            skipFieldEnd(f);
        }
        return text;
    }
    while (!atEnd(f)) {
        char c = f.bytes[f.pos];
        if (c == ',' || c == '\r') {
            ++f.pos;
            skipFieldEnd(f);
            break;
        }
        ++f.pos;
        if (c != '\t' && c != '\n') text += c;
    }
    return text;
}

}  // namespace quorvale
