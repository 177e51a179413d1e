/*
 * Feeds readKey one key at a time and checks the code, the text and the raw key it returns, and
 * that the screen's cursor is left as it was.
 */
#include "console/key_reader.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_runner.h"

namespace quorvale {
namespace {

TEST(KeyReader, CodeTable) {
    struct Case {
        KeyPress key;
        int code;
        std::string text;
    };
    // Character and extended keys can share a number: 'H' is character 72 and gives code 0, while
    // extended 72 gives 3.
    const Case cases[] = {
        {charKey('e'), 0, "e"}, {charKey('E'), 0, "E"},          {charKey('H'), 0, "H"},
        {charKey(13), 1, "\r"}, {extKey(75), 2, "\r"},           {extKey(72), 3, "\r"},
        {extKey(80), 4, "\r"},  {extKey(79), 5, "\r"},           {charKey(27), 5, "\r"},
        {charKey(14), 5, "\r"}, {extKey(77), 6, "\r"},           {extKey(71), 7, "\r"},
        {charKey(11), 7, "\r"}, {extKey(ScanCode::f1), 0, "\r"}, {extKey(81), 0, "\r"},
        {extKey(83), 0, "\r"},  {extKey(115), 0, "\r"},          {charKey(8), 0, "\b"},
    };
    for (const Case& c : cases) {
        // A new frontend for each case keeps keys and cursor changes from carrying over.
        HeadlessFrontend keys({c.key});
        Machine machine(keys, keys);
        Context ctx(machine);
        const Cursor before = machine.text.cursor;
        KeyResult r = readKey(ctx);
        EXPECT_EQ(static_cast<int>(r.keyCode), c.code) << int(c.key.code);
        EXPECT_EQ(r.press, c.key);
        EXPECT_EQ(r.keyText, c.text) << int(c.key.code);
        EXPECT_EQ(machine.text.cursor, before);
    }
}

}  // namespace
}  // namespace quorvale
