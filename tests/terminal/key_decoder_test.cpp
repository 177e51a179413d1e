/*
 * Runs KeyDecoder over a table of byte sequences with made-up arrival times and compares the PC
 * keys that come out. decode() plays the frontend's part, expiring what is due before it feeds
 * each arrival, so timing cases need no real waiting. A separate test pins down the exact moment
 * at which a lone Esc is released.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace quorvale {

// Lets GoogleTest print a key readably when a case fails. It must be outside the unnamed
// namespace, in KeyPress's own, to be found by argument-dependent lookup. The code is turned into
// an int because a uint8_t would print as a character.
void PrintTo(const KeyPress& key, std::ostream* os) {
    *os << (key.extended ? "ext " : "char ") << int(key.code);
}

namespace {

// Bytes that arrive together at one moment.
struct Arrival {
    int64_t at_ms;
    std::string bytes;
};

// The keys are compared as a whole list, so an extra key fails a case just as a missing one does.
struct DecoderCase {
    const char* name;
    std::vector<Arrival> arrivals;
    std::vector<KeyPress> expected;
    int64_t quietUntil_ms = 1000;  // the time at which the test looks at the keys
};

// The order of expiring and feeding decides what an Esc means. With Esc at 0 and "[" at 60 the
// wait of 50 ms has passed, so Esc comes out alone and "[" is a character; with "[A" at 30 the
// bytes join into an arrow.
std::vector<KeyPress> decode(const DecoderCase& c) {
    KeyDecoder decoder;
    std::vector<KeyPress> keys;
    const auto drain = [&] {
        while (auto key = decoder.nextKey()) keys.push_back(*key);
    };
    for (const Arrival& a : c.arrivals) {
        // What the frontend does between reads: time out what is due.
        if (auto due = decoder.deadline(); due && *due <= a.at_ms) decoder.expire(*due);
        decoder.feed(a.bytes, a.at_ms);
        drain();
    }
    // After the last arrival only time can settle what is still held: a lone Esc becomes a key,
    // and an unfinished sequence is dropped.
    if (auto due = decoder.deadline(); due && *due <= c.quietUntil_ms)
        decoder.expire(c.quietUntil_ms);
    drain();
    return keys;
}

std::vector<Arrival> at0(std::string bytes) { return {{0, std::move(bytes)}}; }

// An extended key is named by its PC scan code, such as 72 for the up arrow, and a character by
// its code in code page 437, such as 0x82 for é.
constexpr KeyPress ext(uint8_t scan) { return extKey(scan); }
constexpr KeyPress ch(uint8_t c) { return charKey(c); }

// Some literals are split because a hex escape takes in every hex digit after it: "\xc3" followed
// directly by a would be read as one longer number. The zero byte for ctrl+space needs the counted
// string constructor, as a plain literal would end there and be empty. In the sequences a modifier
// of 2 is shift and 5 is ctrl.
const std::vector<DecoderCase> cases = {
    // Arrows, in normal and application cursor mode.
    {"arrows", at0("\x1b[A\x1b[B\x1b[C\x1b[D"), {ext(72), ext(80), ext(77), ext(75)}},
    {"arrows SS3", at0("\x1bOA\x1bOB\x1bOC\x1bOD"), {ext(72), ext(80), ext(77), ext(75)}},
    {"shifted arrows are arrows", at0("\x1b[1;2A\x1b[c"), {ext(72), ext(77)}},
    // Home and End in all their common forms.
    {"home", at0("\x1b[H\x1bOH\x1b[1~\x1b[7~"), {ext(71), ext(71), ext(71), ext(71)}},
    {"end", at0("\x1b[F\x1bOF\x1b[4~\x1b[8~"), {ext(79), ext(79), ext(79), ext(79)}},
    {"page keys, insert, delete",
     at0("\x1b[5~\x1b[6~\x1b[2~\x1b[3~"),
     {ext(73), ext(81), ext(82), ext(83)}},
    {"ctrl+left in every form",
     at0("\x1b[1;5D\x1b[5D\x1bOd\x1bO5D"),
     {ext(115), ext(115), ext(115), ext(115)}},
    {"other ctrl keys",
     at0("\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[3;5~\x1b[7^"),
     {ext(116), ext(119), ext(117), ext(147), ext(119)}},
    {"F1 to F4", at0("\x1bOP\x1bOQ\x1bOR\x1bOS"), {ext(59), ext(60), ext(61), ext(62)}},
    {"F1 to F4, vt220 and Linux console",
     at0("\x1b[11~\x1b[14~\x1b[[A\x1b[[D"),
     {ext(59), ext(62), ext(59), ext(62)}},
    {"F5 to F10",
     at0("\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[[E"),
     {ext(63), ext(64), ext(65), ext(66), ext(67), ext(68), ext(63)}},
    {"shifted and ctrl function keys", at0("\x1b[1;2P\x1b[21;5~"), {ext(84), ext(103)}},
    {"shift+tab", at0("\x1b[Z"), {ext(15)}},
    // Plain bytes.
    {"backspace as DEL and as BS", at0("\x7f\x08"), {ch(8), ch(8)}},
    {"enter as CR and as LF", at0("\r\n"), {ch(13), ch(13)}},
    {"tab and ctrl letters", at0("\t\x01\x0b\x0e\x1a"), {ch(9), ch(1), ch(11), ch(14), ch(26)}},
    {"ctrl+space", at0(std::string(1, '\0')), {ext(3)}},
    {"letters and digits", at0("aZ9 "), {ch('a'), ch('Z'), ch('9'), ch(' ')}},
    {"keypad in application mode",
     at0("\x1bOp\x1bOy\x1bOn\x1bOM"),
     {ch('0'), ch('9'), ch('.'), ch(13)}},
    {"UTF-8 becomes code page 437", at0("\xc3\xa9\xc3\x87"), {ch(0x82), ch(0x80)}},
    {"a character code page 437 lacks is dropped",
     at0("\xe2\x82\xac"
         "a"),
     {ch('a')}},
    {"a cut-off UTF-8 character is dropped",
     at0("\xc3"
         "a"),
     {ch('a')}},
    // Esc alone, and Esc followed by what starts no sequence.
    {"esc alone after the wait", {{0, "\x1b"}}, {ch(27)}},
    {"esc waits for the rest of its sequence", {{0, "\x1b"}, {30, "[A"}}, {ext(72)}},
    {"esc then a late bracket", {{0, "\x1b"}, {60, "["}}, {ch(27), ch('[')}},
    {"esc then a letter", at0("\x1bx"), {ch(27), ch('x')}},
    {"esc esc", at0("\x1b\x1b"), {ch(27), ch(27)}},
    {"esc then a sequence", at0("\x1b\x1b[B"), {ch(27), ext(80)}},
    // What is no key is swallowed whole.
    {"unknown tilde key", at0("\x1b[99~a"), {ch('a')}},
    {"unknown final", at0("\x1b[1;5Xb"), {ch('b')}},
    {"a terminal's report",
     at0("\x1b[?62;4c\x1b[12;40R"
         "c"),
     {ch('c')}},
    {"an OSC string",
     at0("\x1b]11;rgb:0000/0000/0000\x07"
         "d"),
     {ch('d')}},
    {"an APC reply ended by ST", at0("\x1b_Gi=31;OK\x1b\\e"), {ch('e')}},
    {"focus and mouse reports",
     at0("\x1b[I\x1b[<0;10;5M\x1b[O"
         "f"),
     {ch('f')}},
    {"a sequence broken by a new one", at0("\x1b[1;\x1b[A"), {ext(72)}},
    {"a sequence cut off", {{0, "\x1b[1;5"}, {500, "g"}}, {ch('g')}},
    {"a sequence split across reads", {{0, "\x1b[1;"}, {20, "5D"}}, {ext(115)}},
};

// DecoderCase belongs to the unnamed namespace, so its printer has to be in there too.
void PrintTo(const DecoderCase& c, std::ostream* os) { *os << c.name; }

class KeyDecoderTest : public ::testing::TestWithParam<DecoderCase> {};

TEST_P(KeyDecoderTest, DecodesBytesIntoPcKeys) {
    EXPECT_EQ(decode(GetParam()), GetParam().expected);
}

// Test names may hold only letters, digits and underscores, so "ctrl+space" becomes ctrl_space.
// Case names must therefore still differ once their punctuation is replaced.
INSTANTIATE_TEST_SUITE_P(Cases, KeyDecoderTest, ::testing::ValuesIn(cases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(KeyDecoder, EscIsHeldNoLongerThanTheWait) {
    KeyDecoder decoder;
    decoder.feed("\x1b", 1000);
    ASSERT_TRUE(decoder.deadline().has_value());
    // The frontend can sleep until this deadline, so it bounds the delay a user sees after
    // pressing Esc.
    EXPECT_LE(*decoder.deadline(), 1000 + 50);
    // One millisecond early releases nothing, since the rest of a sequence could still arrive.
    decoder.expire(1049);
    EXPECT_FALSE(decoder.hasKey());
    decoder.expire(1050);
    EXPECT_EQ(decoder.nextKey(), charKey(27));
    // With nothing held there is nothing to time out, so the deadline has to go as well.
    EXPECT_FALSE(decoder.deadline().has_value());
}

}  // namespace
}  // namespace quorvale
