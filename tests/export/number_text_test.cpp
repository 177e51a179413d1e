// The writers' numbers written in place, against the printf formats they
// stand for.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "export/digits_text.h"
#include "export/writer_text.h"

namespace quorvale::exporting {
namespace {

// The format must have a * for the precision, since decimals goes in before the value.
std::string printed(const char* format, double value, int decimals) {
    char text[512];
    std::snprintf(text, sizeof text, format, decimals, value);
    return text;
}

TEST(NumberText, DigitsAreWrittenAsPrintfPadsThem) {
    struct Case {
        long long value;
        int width;
        const char* text;
    };
    // The width is a minimum and counts the sign, so -7 in 4 is -007 while 12345 is written whole.
    // The smallest long long is here because its negation does not fit the type.
    for (const Case& c : {Case{0, 2, "00"}, Case{7, 2, "07"}, Case{59, 2, "59"}, Case{99, 2, "99"},
                          Case{100, 2, "100"}, Case{-5, 2, "-5"}, Case{2027, 4, "2027"},
                          Case{42, 4, "0042"}, Case{0, 4, "0000"}, Case{-7, 4, "-007"},
                          Case{-1234, 4, "-1234"}, Case{12345, 4, "12345"}, Case{9, 1, "9"},
                          Case{std::numeric_limits<long long>::min(), 4, "-9223372036854775808"}}) {
        // The x in front shows that the text is appended and what stood before it is kept.
        std::string text = "x";
        appendZeroPadded(text, c.value, c.width);
        EXPECT_EQ(text, std::string("x") + c.text) << c.value << " " << c.width;
        // The two-digit function must agree with the general one, also on 100 and -5, which are
        // not two plain digits.
        if (c.width == 2 && c.value >= std::numeric_limits<int>::min()) {
            std::string two = "x";
            appendTwoDigits(two, int(c.value));
            EXPECT_EQ(two, text) << c.value;
        }
    }
}

TEST(NumberText, FixedDecimalsRoundAsPrintfDoes) {
    // Halves that are exact in binary round to even, as printf has them;
    // the others as their binary value lies; a zero keeps no sign.
    struct Case {
        double value;
        int decimals;
    };
    // For example 0.125 gives 0.12 and 0.375 gives 0.38, while 0.99999 at 3 decimals carries into
    // the whole part as 1.000.
    for (const Case& c : {Case{0.125, 2}, Case{0.375, 2}, Case{2.5, 0}, Case{3.5, 0},
                          Case{0.745, 2}, Case{0.755, 2}, Case{41.85, 4}, Case{-87.65, 4},
                          Case{1e21, 2}, Case{123456.789, 6}, Case{0.99999, 3}, Case{5e-324, 5}}) {
        EXPECT_EQ(fixedText(c.value, c.decimals), printed("%.*f", c.value, c.decimals))
            << c.value << " " << c.decimals;
    }
    // printf would write -0.0000 for both, so these are not compared with its output.
    for (double zero : {-0.0, -0.00001}) EXPECT_EQ(fixedText(zero, 4).front(), '0') << zero;
    EXPECT_EQ(fixedText(-0.00001, 4), "0.0000");
    EXPECT_EQ(fixedText(-0.4, 0), "0");
    EXPECT_EQ(fixedText(-0.5, 2), "-0.50");
    EXPECT_EQ(fixedText(std::numeric_limits<double>::infinity(), 2), "inf");
    EXPECT_EQ(fixedText(std::numeric_limits<double>::quiet_NaN(), 2), "nan");
    std::string text = "a,";
    appendFixedText(text, 0.7, 3);
    EXPECT_EQ(text, "a,0.700");
}

}  // namespace
}  // namespace quorvale::exporting
