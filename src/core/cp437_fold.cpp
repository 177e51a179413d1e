/*
 * Turns UTF-8 text into code page 437, one output byte for each code point or broken sequence. The
 * outer loop and decode share one position in the input: decode reads a code point there and moves
 * on, and the loop picks the output byte by range. The order of the tests matters, since the code
 * page's own character has to win over the plain letter.
 */
#include "core/cp437_fold.h"

#include <array>
#include <cstdint>

namespace quorvale {

namespace {

// U+00A0 to U+00FF: the code page's own character, or 0 for none.
constexpr std::array<unsigned char, 96> latin1InCodePage{
    0xff, 0xad, 0x9b, 0x9c, 0,    0x9d, 0,    0,    0,    0,    0xa6, 0xae, 0xaa, 0,    0,    0,
    0xf8, 0xf1, 0xfd, 0,    0,    0xe6, 0,    0xfa, 0,    0,    0xa7, 0xaf, 0xac, 0xab, 0,    0xa8,
    0,    0,    0,    0,    0x8e, 0x8f, 0x92, 0x80, 0,    0x90, 0,    0,    0,    0,    0,    0,
    0,    0xa5, 0,    0,    0,    0,    0x99, 0,    0,    0,    0,    0,    0x9a, 0,    0,    0xe1,
    0x85, 0xa0, 0x83, 0,    0x84, 0x86, 0x91, 0x87, 0x8a, 0x82, 0x88, 0x89, 0x8d, 0xa1, 0x8c, 0x8b,
    0,    0xa4, 0x95, 0xa2, 0x93, 0,    0x94, 0xf6, 0,    0x97, 0xa3, 0x96, 0x81, 0,    0,    0x98,
};

// U+00C0 to U+00FF as plain letters, for those the code page lacks.
constexpr std::string_view latin1Letters =
    "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";

// U+0100 to U+017F (Latin Extended-A) as plain letters.
constexpr std::string_view extendedALetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRrSsSs"
    "SsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

char32_t decode(std::string_view text, std::size_t& at, bool& broken) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    int extra = first >= 0xf0 ? 3 : first >= 0xe0 ? 2 : first >= 0xc0 ? 1 : 0;
    // A continuation byte (0x80 to 0xbf) cannot start a character. Stepping past it keeps the
    // caller's loop moving.
    if (first >= 0x80 && extra == 0) {
        ++at;
        broken = true;
        return 0;
    }
    // The mask leaves 5, 4 or 3 payload bits for 1, 2 or 3 following bytes. For 0xc3 0xa9 the lead
    // gives 3, and 3 * 64 + 0x29 is 0xe9, "é".
    char32_t code = extra == 0 ? first : first & (0x3f >> extra);
    ++at;
    for (; extra > 0; --extra, ++at) {
        // The position stays on the byte that does not fit, so it is read afresh as the next
        // character: 0xc3 before "A" gives "?A".
        if (at >= text.size() || (byte(at) & 0xc0) != 0x80) {
            broken = true;
            return 0;
        }
        code = (code << 6) | (byte(at) & 0x3f);
    }
    return code;
}

}  // namespace

std::string foldToCodePage437(std::string_view utf8) {
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        bool broken = false;
        const char32_t code = decode(utf8, at, broken);
        if (broken) {
            out += '?';
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code >= 0xa0 && code <= 0xff && latin1InCodePage[code - 0xa0] != 0) {
            out += static_cast<char>(latin1InCodePage[code - 0xa0]);
        } else if (code >= 0xc0 && code <= 0xff) {
            // Reached only where the table above holds 0: U+00E3 has no entry there, and index
            // 0x23 here gives "a".
            out += latin1Letters[code - 0xc0];
        } else if (code >= 0x100 && code < 0x100 + extendedALetters.size()) {
            out += extendedALetters[code - 0x100];
        } else {
            out += '?';
        }
    }
    return out;
}

}  // namespace quorvale
