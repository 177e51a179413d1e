// Place names of the world on the PC's screen: code page 437 where it has
// the letter, the plain letter where it has not.
#include "core/cp437_fold.h"

#include <gtest/gtest.h>

namespace quorvale::testing {
namespace {

TEST(CodePage437, FoldsWhatTheScreenCannotShow) {
    const std::pair<std::string, std::string> cases[] = {
        {"Chicago, IL, US", "Chicago, IL, US"},
        {"Zürich, ZH, CH", "Z\x81rich, ZH, CH"},
        {"Montréal, QC, CA",
         "Montr\x82"
         "al, QC, CA"},
        {"São Paulo, SP, BR", "Sao Paulo, SP, BR"},  // no ã in the code page
        {"Łódź, 74, PL",
         "L\xa2"
         "dz, 74, PL"},
        {"Ñuñoa", "\xa5u\xa4oa"},
        {"東京", "??"},
        {std::string("a\xc3") + "b", "a?b"},  // a sequence cut short
        {"\xff", "?"},
    };
    for (const auto& [utf8, shown] : cases) EXPECT_EQ(foldToCodePage437(utf8), shown) << utf8;
}

}  // namespace
}  // namespace quorvale::testing
