/*
 * Checks the conversion of numbers to text and back, and the readers that take number, text and
 * line fields from a TextFileReader. The reader keeps its position between calls, so each
 * expectation in the field tests depends on the reads before it.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

#include "platform/failure.h"

namespace quorvale {
namespace {

TEST(NumberText, FormsOfNumbers) {
    struct Case {
        double x;
        const char* text;
    };
    // Seven significant digits are kept, and rounding counts before the form is chosen: 9999999.5
    // rounds up to 10000000, eight digits, and prints as 1E+7, while 1234567.5 becomes 1234568 and
    // stays plain.
    const Case cases[] = {
        {0, " 0"},
        {5, " 5"},
        {-5, "-5"},
        {9, " 9"},
        {-9, "-9"},
        {42.36f, " 42.36"},
        {0.5, " .5"},
        {-0.05f, "-.05"},
        {100, " 100"},
        {1234567, " 1234567"},
        {12345678, " 1.234568E+7"},
        {10000000, " 1E+7"},
        {0.00000001f, " 1E-8"},
        {0.1f, " .1"},
        {0.0000001f, " .0000001"},
        {44.5, " 44.5"},
        {-93.25, "-93.25"},
        {44.500001f, " 44.5"},
        {9999999.5, " 1E+7"},
        {1234567.5, " 1234568"},
        {1234566.5, " 1234567"},
        {-1.5e-20, "-1.5E-20"},
        {36525, " 36525"},
        {2448171.0, " 2448171"},
        {3.4e38f, " 3.4E+38"},
    };
    for (const Case& c : cases) EXPECT_EQ(numberToText(c.x), c.text) << c.x;
    EXPECT_EQ(printNumber(53), " 53 ");
}

TEST(NumberText, TextToNumber) {
    struct Case {
        const char* text;
        float value;
    };
    // Conversion keeps what came before the first character that cannot continue the number:
    // "42,5" gives 42 and "1E" gives 1. A value too small for a float, 1e-60, gives 0 and no
    // failure.
    const Case cases[] = {
        {" 42.3", 42.3f}, {"42,5", 42},    {"4 2", 4},     {"abc", 0},      {"", 0},
        {"1E2", 100},     {"1d2", 100},    {"-.5", -0.5f}, {"+7", 7},       {"\t\n 3", 3},
        {"1E", 1},        {"1.2.3", 1.2f}, {"-", 0},       {"2e-1x", 0.2f}, {"0x10", 0},
        {"inf", 0},       {"1e-60", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(textToNumber(c.text), c.value) << c.text;
}

TEST(NumberText, OverflowIsErrorSix) {
    for (const char* text : {"1E99", "-1e39", "99999999999999999999999999999999999999999"}) {
        try {
            textToNumber(text);
            ADD_FAILURE() << text;
        } catch (const PlatformFailure& f) {
            EXPECT_EQ(f.errorCode, 6) << text;
        }
    }
}

TEST(NumberText, PrintedNumbersReadBack) {
    for (float x : {44.5f, -93.25f, 0.1f, 1.0e-8f, 1234567.0f, -0.333333f, 3.0e38f}) {
        EXPECT_EQ(textToNumber(numberToText(x)), x) << x;
    }
}

TEST(FileFields, NumberFieldLeavesFileAtNextLine) {
    TextFileReader f{" 44.5 \r\nnext\r\n"};
    EXPECT_EQ(readNumberField(f), 44.5f);
    EXPECT_EQ(readLineField(f), "next");
}

TEST(FileFields, LineFieldKeepsEverything) {
    TextFileReader f{"  Lake, \"Side\"\r\n\r\nlast"};
    EXPECT_EQ(readLineField(f), "  Lake, \"Side\"");
    // An empty line is a valid field; a read past the last line throws.
    EXPECT_EQ(readLineField(f), "");
    EXPECT_EQ(readLineField(f), "last");
    EXPECT_THROW(readLineField(f), PlatformFailure);
}

TEST(FileFields, NumbersOnOneLineOrSeveral) {
    // The literal is split after \x1a because the 9 would otherwise be taken as a further hex
    // digit. 0x1a ends the data, so the read after 2 fails with 62 although a 9 follows.
    TextFileReader f{
        "A\r\n 30.5, -90.25\r\nB\r\n40\r\n-80\r\nC\r\n1 2\x1a"
        "9"};
    EXPECT_EQ(readLineField(f), "A");
    EXPECT_EQ(readNumberField(f), 30.5f);
    EXPECT_EQ(readNumberField(f), -90.25f);
    EXPECT_EQ(readLineField(f), "B");
    EXPECT_EQ(readNumberField(f), 40);
    EXPECT_EQ(readNumberField(f), -80);
    EXPECT_EQ(readLineField(f), "C");
    EXPECT_EQ(readNumberField(f), 1);
    EXPECT_EQ(readNumberField(f), 2);
    try {
        readNumberField(f);
        ADD_FAILURE();
    } catch (const PlatformFailure& failure) {
        EXPECT_EQ(failure.errorCode, 62);
    }
}

TEST(FileFields, TextFields) {
    // Blanks before a field are dropped, but those after an unquoted one stay, as in "sir ";
    // quotes protect the comma in "a,b".
    TextFileReader f{"Y\r\n  Yes, sir \r\n\"a,b\" ,c\r\n"};
    EXPECT_EQ(readTextField(f), "Y");
    EXPECT_EQ(readTextField(f), "Yes");
    EXPECT_EQ(readTextField(f), "sir ");
    EXPECT_EQ(readTextField(f), "a,b");
    EXPECT_EQ(readTextField(f), "c");
    EXPECT_THROW(readTextField(f), PlatformFailure);
}

}  // namespace
}  // namespace quorvale
