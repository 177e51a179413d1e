#include "places/fold_name.h"

#include <gtest/gtest.h>

namespace quorvale::places {
namespace {

TEST(FoldName, CaseAccentsAndPunctuation) {
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"São Paulo", "sao paulo"},
        {"ZÜRICH", "zurich"},
        {"Kraków", "krakow"},
        {"Tromsø", "tromso"},
        {"Großenhain", "grossenhain"},
        {"Łódź", "lodz"},
        {"Đà Nẵng", "da nang"},  // Latin Extended Additional
        {"Thành phố Hồ Chí Minh", "thanh pho ho chi minh"},
        {"Gəncə", "gence"},
        {"Æbeltoft", "aebeltoft"},
        {"Sa\xcc\x83o Paulo", "sao paulo"},  // a combining tilde, as decomposed text has it
        {"St. John's", "st johns"},
        {"Hawaiʻi Kai", "hawaii kai"},
        {"Winston-Salem", "winston salem"},
        {"  Key \t West  ", "key west"},
        {"Key\xc2\xa0West", "key west"},  // a no-break space
        {"", ""},
        {" ,.- ", ""},
        {"Москва", "Москва"},            // other scripts stay as they are
        {"bad\xff\xc3", "bad\xff\xc3"},  // so do bytes that are not UTF-8
    };
    for (const auto& c : cases) EXPECT_EQ(foldName(c.text), c.folded) << c.text;
}

}  // namespace
}  // namespace quorvale::places
