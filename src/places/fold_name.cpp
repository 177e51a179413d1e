#include "places/fold_name.h"

#include <cstddef>

#include "places/latin_fold_table.h"

namespace quorvale::places {

namespace {

// One UTF-8 sequence at text[at]: its code point and length, or length 0
// where the bytes there are not a well-formed sequence.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

Decoded decode(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t least = 0;
    if (lead < 0x80) return {lead, 1};
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, least = 0x10000;
    } else {
        return {};
    }
    if (at + length > text.size()) return {};
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {};
    return {codePoint, length};
}

const char* latinBase(char32_t c) {
    constexpr std::size_t firstSize = sizeof(latin1AndExtended) / sizeof(latin1AndExtended[0]);
    constexpr std::size_t secondSize =
        sizeof(latinExtendedAdditional) / sizeof(latinExtendedAdditional[0]);
    if (c >= latin1AndExtendedFirst && c < latin1AndExtendedFirst + firstSize)
        return latin1AndExtended[c - latin1AndExtendedFirst];
    if (c >= latinExtendedAdditionalFirst && c < latinExtendedAdditionalFirst + secondSize)
        return latinExtendedAdditional[c - latinExtendedAdditionalFirst];
    return "";
}

bool dropped(char32_t c) {
    return c == '\'' || c == '.' || c == U'\u2018' || c == U'\u2019' || c == U'\u02BB' ||
           c == U'\u02BC' || (c >= 0x0300 && c <= 0x036F);
}

bool asciiLetterOrDigit(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string foldName(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    bool spaceDue = false;
    const auto put = [&](std::string_view piece) {
        if (spaceDue && !folded.empty()) folded += ' ';
        spaceDue = false;
        folded += piece;
    };
    for (std::size_t at = 0; at < text.size();) {
        const Decoded d = decode(text, at);
        if (d.length == 0) {
            put(text.substr(at, 1));
            ++at;
            continue;
        }
        const char32_t c = d.codePoint;
        if (c < 0x80) {
            if (asciiLetterOrDigit(c)) {
                const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                put(std::string_view(&lower, 1));
            } else if (!dropped(c)) {
                spaceDue = true;
            }
        } else if (c == 0xA0) {
            spaceDue = true;  // a no-break space
        } else if (!dropped(c)) {
            const char* base = latinBase(c);
            put(*base ? std::string_view(base) : text.substr(at, d.length));
        }
        at += d.length;
    }
    return folded;
}

}  // namespace quorvale::places
