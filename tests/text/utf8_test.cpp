/*
 * Checks UTF-8 decoding against a table of good and malformed sequences, then encodes code points
 * and decodes them back.
 */
#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvale::utf8 {
namespace {

TEST(Utf8, DecodesEachFormAndRefusesWhatIsNotWellFormed) {
    struct Case {
        std::string text;
        char32_t codePoint;
        std::size_t length;  // 0: refused
    };
    const Case cases[] = {
        {"A", U'A', 1},
        {"\xC3\xA9", U'\u00E9', 2},
        {"\xE2\x82\xAC", U'\u20AC', 3},
        {"\xF0\x9F\x90\x9F", U'\U0001F41F', 4},
        {"\xC0\xAF", 0, 0},          // overlong '/'
        {"\xE0\x80\xAF", 0, 0},      // overlong in three bytes
        {"\xED\xA0\x80", 0, 0},      // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},  // past U+10FFFF
        {"\xE2\x82", 0, 0},          // cut short
        {"\x80", 0, 0},              // a continuation alone
        {"\xC3\x28", 0, 0},          // a lead without its continuation
    };
    for (const Case& c : cases) {
        const Sequence s = decode(c.text, 0);
        EXPECT_EQ(s.length, c.length) << c.text;
        // For a refused text the 0 in the table is only a filler, so the code point goes
        // unchecked.
        if (c.length) {
            EXPECT_EQ(s.codePoint, c.codePoint) << c.text;
        }
        // Each accepted text is exactly one sequence, so its length equals its size; a refused
        // one, such as the two bytes C3 28, gives 0 against 2 and must be ill-formed.
        EXPECT_EQ(isWellFormed(c.text), c.length == c.text.size()) << c.text;
    }
}

TEST(Utf8, WritesWhatItReadsBackForEveryLength) {
    // U+07FF and U+0800 lie either side of the step from two bytes to three; U+10FFFF is the last
    // code point.
    for (const char32_t c :
         {U'\0', U'z', U'\u00FF', U'\u07FF', U'\u0800', U'\uFFFD', U'\U00010000', U'\U0010FFFF'}) {
        std::string out;
        append(out, c);
        const Sequence s = decode(out, 0);
        EXPECT_EQ(s.codePoint, c);
        EXPECT_EQ(s.length, out.size());
        EXPECT_FALSE(isContinuation(out[0]));
        for (std::size_t i = 1; i < out.size(); ++i) EXPECT_TRUE(isContinuation(out[i]));
    }
}

}  // namespace
}  // namespace quorvale::utf8
