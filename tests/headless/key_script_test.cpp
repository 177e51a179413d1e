/*
 * Checks that a key script becomes the exact sequence of key presses it spells, and that an
 * unreadable one yields an error holding the line and token instead.
 */
#include "platform/headless/key_script.h"

#include <gtest/gtest.h>

namespace quorvale {
namespace {

TEST(KeyScript, TokensBecomeKeyPresses) {
    auto parsed = parseKeyScript(
        "enter ESC Tab Space Backspace # a comment \"ignored\"\n"
        "Up Down Left Right Home End PgUp PgDn Ins Del CtrlLeft F1 f10\n"
        "Ctrl+A ctrl+z Char:200 Ext:59 \"1/\\\"\\\\ x\"");
    ASSERT_TRUE(std::holds_alternative<std::vector<KeyPress>>(parsed));
    const std::vector<KeyPress> expected = {
        charKey(13),  charKey(27),   charKey(9),   charKey(32),  charKey(8),   extKey(72),
        extKey(80),   extKey(75),    extKey(77),   extKey(71),   extKey(79),   extKey(73),
        extKey(81),   extKey(82),    extKey(83),   extKey(115),  extKey(59),   extKey(68),
        charKey(1),   charKey(26),   charKey(200), extKey(59),   charKey('1'), charKey('/'),
        charKey('"'), charKey('\\'), charKey(' '), charKey('x'),
    };
    EXPECT_EQ(std::get<std::vector<KeyPress>>(parsed), expected);
}

TEST(KeyScript, UnknownTokensNameTheirLine) {
    const std::pair<const char*, std::pair<int, const char*>> cases[] = {
        {"Enter\n\nPageDown", {3, "PageDown"}}, {"F11", {1, "F11"}},
        {"Char:256", {1, "Char:256"}},          {"Ctrl+1", {1, "Ctrl+1"}},
        {"Enter \"open", {1, "\"open"}},
    };
    for (const auto& [script, where] : cases) {
        auto parsed = parseKeyScript(script);
        // Stops here on a wrong alternative, since std::get would throw.
        ASSERT_TRUE(std::holds_alternative<KeyScriptError>(parsed)) << script;
        EXPECT_EQ(std::get<KeyScriptError>(parsed).line, where.first);
        EXPECT_EQ(std::get<KeyScriptError>(parsed).token, where.second);
    }
}

}  // namespace
}  // namespace quorvale
