#include "console/field_editor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/fake_keyboard.h"

namespace quorvale {
namespace {

using testing::FakeKeyboard;
using testing::StillClock;

// Keys as text: characters are typed as themselves, <Name> is one key and
// <cN> the character with code N.
std::vector<KeyPress> keysFrom(std::string_view text) {
    static const std::map<std::string, KeyPress, std::less<>> named{
        {"Enter", charKey(13)},
        {"Esc", charKey(27)},
        {"BS", charKey(8)},
        {"Tab", charKey(9)},
        {"^B", charKey(2)},
        {"^K", charKey(11)},
        {"^N", charKey(14)},
        {"^R", charKey(18)},
        {"Del", extKey(ScanCode::del)},
        {"Ins", extKey(ScanCode::ins)},
        {"Left", extKey(ScanCode::left)},
        {"Right", extKey(ScanCode::right)},
        {"Up", extKey(ScanCode::up)},
        {"Down", extKey(ScanCode::down)},
        {"Home", extKey(ScanCode::home)},
        {"End", extKey(ScanCode::end)},
        {"PgUp", extKey(ScanCode::pgUp)},
        {"PgDn", extKey(ScanCode::pgDn)},
        {"F1", extKey(ScanCode::f1)},
        {"CtrlLeft", extKey(ScanCode::ctrlLeft)},
    };
    std::vector<KeyPress> keys;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') {
            keys.push_back(charKey(static_cast<uint8_t>(text[i])));
            continue;
        }
        const std::size_t close = text.find('>', i);
        const std::string_view name = text.substr(i + 1, close - i - 1);
        if (name.starts_with('c') && name.size() > 1 && std::isdigit(name[1])) {
            keys.push_back(charKey(static_cast<uint8_t>(std::stoi(std::string(name.substr(1))))));
        } else {
            auto found = named.find(name);
            if (found == named.end()) throw std::invalid_argument(std::string(name));
            keys.push_back(found->second);
        }
        i = close;
    }
    return keys;
}

std::string ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

struct Case {
    std::string initial;
    int width;
    int column;
    std::string keys;
    // The cells of the field's row from its first column on. The row starts
    // out filled with dots, and the dots at the end are left off.
    std::string shown;
    std::string text;
    int code;
    std::string keyText;
    int bells;
    int cursor;  // where the cursor ends, counted from the first column
    int shape = CursorShape::normal;
    FieldRules rules = {};
};

constexpr int fieldRow = 10;

std::string withoutTrailingDots(std::string s) {
    while (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void check(const Case& c) {
    SCOPED_TRACE("initial \"" + c.initial + "\", width " + std::to_string(c.width) + ", column " +
                 std::to_string(c.column) + ", keys " + c.keys);
    FakeKeyboard keyboard(keysFrom(c.keys));
    StillClock clock;
    Machine machine(keyboard, clock);
    Context ctx(machine);
    PcTextScreen& screen = machine.text;
    moveCursor(screen, fieldRow, 1);
    writeText(screen, std::string(textColumns, '.'));
    setCursorShape(screen, CursorShape::large);
    moveCursor(screen, fieldRow, c.column);

    const FieldResult result = editField(ctx, c.initial, c.width, c.rules);

    std::string row;
    for (int column = 1; column <= textColumns; ++column)
        row += static_cast<char>(characterAt(screen, fieldRow, column));
    EXPECT_EQ(row.substr(0, c.column - 1), std::string(c.column - 1, '.'));
    EXPECT_EQ(withoutTrailingDots(row.substr(c.column - 1)), withoutTrailingDots(c.shown));
    EXPECT_EQ(characterAt(screen, fieldRow + 1, 1), ' ');
    EXPECT_EQ(result.text, c.text);
    EXPECT_EQ(static_cast<int>(result.keyCode), c.code);
    EXPECT_EQ(result.keyText, c.keyText);
    EXPECT_EQ(screen.bells, static_cast<uint64_t>(c.bells));
    EXPECT_EQ(screen.cursor.row, fieldRow);
    EXPECT_EQ(screen.cursor.column, c.column + c.cursor);
    EXPECT_TRUE(screen.cursor.visible);
    EXPECT_EQ(screen.cursor.topScanLine, c.shape);
    EXPECT_EQ(keyboard.keysLeft(), 0u);
}

constexpr int normal = CursorShape::normal;
constexpr int insert = CursorShape::insert;
const std::string cr = "\r";

TEST(FieldEditor, TypingAndCorrecting) {
    const Case cases[] = {
        // Typing leaves the rest of the field as it was.
        {"", 8, 10, "abc<Enter>", "abc", "abc", 1, cr, 0, 3},
        {"10/6/90", 8, 10, "<Left><Left><Left><Left>7<Enter>", "10/7/90", "10/7/90", 1, cr, 0, 4},
        // Insert mode shifts the rest right until the field is full.
        {"10/6/90", 8, 10, "<Left><Left><Left><Left><Ins>x<Enter>", "10/x6/90", "10/x6/90", 1, cr,
         0, 4, insert},
        {"10/6/90", 8, 10, "<Left><Left><Left><Left><Ins>xy<Enter>", "10/x6/90", "10/x6/90", 1, cr,
         1, 4, insert},
        {"ab", 4, 10, "<Left><Left><Ins>x<Enter>", "xab.", "xab", 1, cr, 0, 1, insert},
        {"ab", 3, 10, "<Ins>cd<Enter>", "abc", "abc", 1, cr, 1, 3, insert},
        {"ab", 4, 10, "<Right><Ins>x<Enter>", "ab.x", "ab.x", 1, cr, 0, 4, insert},
        {"12345678", 8, 10, "<Left><Left><Left><Left><Left><Left><Left><Left><Ins>z<Enter>",
         "z2345678", "z2345678", 1, cr, 1, 1},
        {"abc", 5, 10, "<Left><Left><Ins><Ins>x<Enter>", "axc", "axc", 1, cr, 0, 2},
        {"abc", 5, 10, "<Left><Left><^R>x<Enter>", "axbc", "axbc", 1, cr, 0, 2, insert},
        // Del and Backspace pull the rest of the field left and blank its last column.
        {"abcd", 6, 10, "<Left><Left><Left><Del><Enter>", "acd.. ", "acd", 1, cr, 0, 1},
        {"abc", 5, 10, "<Left><c127><Enter>", "ab.. ", "ab", 1, cr, 0, 2},
        {"abc", 5, 10, "<BS><Enter>", "ab.. ", "ab", 1, cr, 0, 2},
        {"", 5, 10, "<BS><Enter>", "", "", 1, cr, 1, 0},
        {"", 1, 10, "yn<Enter>", "y", "y", 1, cr, 1, 1},
        {"", 1, 10, "yn<BS><Enter>", " ", "", 1, cr, 1, 0},
        // Del and Backspace end insert mode but keep its cursor.
        {"abc", 5, 10, "<Ins><Del><Left>x<Enter>", "abx", "abx", 1, cr, 0, 3, insert},
        {"abc", 5, 10, "<Left><Ins><BS>x<Enter>", "ax.. ", "ax", 1, cr, 0, 2, insert},
        // The cursor stays between the first column and the last; typing
        // in the last column leaves it one beyond.
        {"", 5, 10, "<Left>a<Left><Left><Enter>", "a", "a", 1, cr, 2, 0},
        {"ab", 3, 10, "<Right>c<Right><Left><Enter>", "abc", "abc", 1, cr, 2, 2},
        // Past the end of the text: a character typed there takes the cells
        // before it into the text, and a deletion there leaves the text as it is.
        {"ab", 6, 10, "<Right>x<Enter>", "ab.x", "ab.x", 1, cr, 0, 4},
        {"ab", 4, 10, "<Right>x<Ins>y<Enter>", "ab.x", "ab.x", 1, cr, 2, 4},
        {"a", 4, 10, "<Right><Right>x<Left><Left><Left><Ins>y<Enter>", "ay.x", "ay.x", 1, cr, 1, 2},
        {"abc", 6, 10, "<Right><Right><Del><Enter>", "abc.. ", "abc", 1, cr, 0, 5},
        {"abc", 6, 10, "<Right><Right><BS><BS><Enter>", "abc.. ", "abc", 1, cr, 0, 3},
        {"", 4, 10, "<Right><Del>z<Enter>", ".z. ", ".z", 1, cr, 0, 2},
        // A text longer than the field shows what fits and comes back whole
        // only while no key changed it.
        {"abcdefgh", 5, 10, "<Enter>", "abcde", "abcdefgh", 1, cr, 0, 5},
        {"abcdefgh", 5, 10, "z<Enter>", "abcde", "abcde", 1, cr, 1, 5},
        {"abcdefgh", 5, 10, "<BS><Enter>", "abcd ", "abcd", 1, cr, 0, 4},
        // Only blank to "z" are typed; the rest rings the bell.
        {"", 5, 10, "a{|}~<Tab><c233><c1> z<Enter>", "a z", "a z", 1, cr, 7, 3},
        // A width of 0 reaches column 79, and no field covers column 80.
        {"", 0, 34, std::string(47, 'x') + "<Enter>", std::string(46, 'x'), std::string(46, 'x'), 1,
         cr, 1, 46},
        {"", 8, 75, "abcdefgh<Enter>", "abcde", "abcde", 1, cr, 3, 5},
        // The number 0 as text shows as an empty field.
        {" 0", 5, 10, "<Enter>", "", "", 1, cr, 0, 0},
        {" 0", 5, 10, "7<Enter>", "7", "7", 1, cr, 0, 1},
    };
    for (const Case& c : cases) check(c);
}

// A field's check sees the text as it would be with the character typed,
// wherever the cursor stands and in either mode; a refused character rings
// the bell and changes nothing, a placeholder not yet replaced included.
TEST(FieldEditor, RulesOfTheCaller) {
    const TextCheck notBothAAndB = [](std::string_view text) {
        return text.find('a') == text.npos || text.find('b') == text.npos;
    };
    const TextCheck noZ = [](std::string_view text) { return text.find('z') == text.npos; };
    const FieldRules checked{InitialText::kept, true, notBothAAndB};
    const FieldRules placeholder{InitialText::placeholder, true, noZ};
    const FieldRules asHeld{InitialText::kept, false, nullptr};
    const Case cases[] = {
        {"a", 5, 10, "bc<Enter>", "ac", "ac", 1, cr, 1, 2, normal, checked},
        {"xb", 5, 10, "<Left><Left>ac<Enter>", "cb", "cb", 1, cr, 1, 1, normal, checked},
        {"b", 5, 10, "<Left><Ins>ax<Enter>", "xb", "xb", 1, cr, 1, 1, insert, checked},
        {"xa", 3, 10, "<Left><Left><Ins>b<Enter>", "xa", "xa", 1, cr, 1, 0, insert, checked},
        // The cells past the end of the text count, as they would once typed over.
        {"a", 5, 10, "<Right>b<Right>c<Enter>", "a..c", "a..c", 1, cr, 1, 4, normal, checked},
        {"???", 5, 10, "z<Enter>", "???", "???", 1, cr, 1, 3, normal, placeholder},
        {"???", 5, 10, "zy<Enter>", "y  ", "y", 1, cr, 1, 1, normal, placeholder},
        // A text that is no number shows " 0" as it is.
        {" 0", 5, 10, "<Enter>", " 0", " 0", 1, cr, 0, 2, normal, asHeld},
        {" 0", 5, 10, "<Left><Enter>", " 0", " 0", 1, cr, 0, 1, normal, asHeld},
    };
    for (const Case& c : cases) check(c);
}

TEST(FieldEditor, EndingKeys) {
    const std::string date = "10/6/90";
    const Case cases[] = {
        {date, 8, 10, "<Enter>", date, date, 1, cr, 0, 7},
        {date, 8, 10, "<CtrlLeft>", date, date, 2, ext(115), 0, 7},
        {date, 8, 10, "<^B>", date, date, 2, ext(115), 0, 7},
        {date, 8, 10, "<Up>", date, date, 3, ext(72), 0, 7},
        {date, 8, 10, "<Down>", date, date, 4, ext(80), 0, 7},
        {date, 8, 10, "<End>", date, date, 5, ext(79), 0, 7},
        {date, 8, 10, "<^N>", date, date, 5, ext(79), 0, 7},
        {date, 8, 10, "<Esc>", date, date, 6, ext(27), 0, 7},
        {date, 8, 10, "<Home>", date, date, 7, ext(71), 0, 7},
        {date, 8, 10, "<^K>", date, date, 7, ext(71), 0, 7},
        {date, 8, 10, "<PgDn>", date, date, 0, ext(81), 0, 7},
        {date, 8, 10, "<PgUp>", date, date, 0, ext(73), 0, 7},
        {date, 8, 10, "<F1>", date, date, 0, ext(59), 0, 7},
        {" 0", 5, 10, "<Esc>", "", "", 6, ext(27), 0, 0},
        // After other keys the text is what the field shows.
        {date, 8, 10, "<Left><Enter>", date, date, 1, cr, 0, 6},
        {date, 8, 10, "<BS><Up>", "10/6/9. ", "10/6/9", 3, ext(72), 0, 6},
        {date, 8, 10, "x<PgDn>", "10/6/90x", "10/6/90x", 0, ext(81), 0, 8},
        {date, 8, 10, "<Ins>x<Esc>", "10/6/90x", "10/6/90x", 6, ext(27), 0, 8, insert},
    };
    for (const Case& c : cases) check(c);
}

}  // namespace
}  // namespace quorvale
