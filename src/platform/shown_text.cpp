#include "platform/shown_text.h"

namespace quorvale {

std::string shownText(std::string_view text, std::size_t most) {
    std::string shown;
    for (const char c : text.substr(0, most)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '\\') {
            static const char digits[] = "0123456789abcdef";
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 15];
        } else {
            shown += c;
        }
    }
    if (text.size() > most) shown += "...";
    return shown;
}

namespace {

void escapeByte(std::string& shown, unsigned char byte) {
    static const char digits[] = "0123456789abcdef";
    shown += "\\x";
    shown += digits[byte >> 4];
    shown += digits[byte & 15];
}

// The length of the UTF-8 sequence of a printable character at text[at], or
// 0 for a byte that starts none (or starts a C1 control, U+0080 to U+009F).
std::size_t printableSequence(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    unsigned codePoint = 0;
    if (byte >= 0xc2 && byte <= 0xdf) {
        length = 2;
        codePoint = byte & 0x1f;
    } else if (byte >= 0xe0 && byte <= 0xef) {
        length = 3;
        codePoint = byte & 0x0f;
    } else if (byte >= 0xf0 && byte <= 0xf4) {
        length = 4;
        codePoint = byte & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xc0) != 0x80) return 0;
        codePoint = (codePoint << 6) | (next & 0x3f);
    }
    const bool overlong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
    if (overlong || surrogate || codePoint > 0x10ffff || codePoint < 0xa0) return 0;
    return length;
}

}  // namespace

std::string terminalLine(std::string_view text, std::size_t most) {
    std::string shown;
    std::size_t at = 0;
    while (at < text.size() && at < most) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x20 && byte < 0x7f) {
            shown += text[at++];
            continue;
        }
        if (const std::size_t length = printableSequence(text, at); length > 0) {
            shown.append(text.substr(at, length));
            at += length;
            continue;
        }
        escapeByte(shown, byte);
        ++at;
    }
    if (at < text.size()) shown += "...";
    return shown;
}

}  // namespace quorvale
