/*
 * Makes outside text fit to print, shownText escaping all but printable ASCII and terminalLine
 * keeping printable UTF-8; both count the limit in input bytes, so escapes can make the result
 * longer.
 */
#include "platform/shown_text.h"

#include "text/utf8.h"

namespace quorvale {

std::string shownText(std::string_view text, std::size_t most) {
    std::string shown;
    for (const char c : text.substr(0, most)) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped too: a literal \x1b in the text comes out as \x5cx1b, distinct
        // from an escaped ESC.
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
    // Printable ASCII gives 0 as well, so the caller must handle it first.
    const utf8::Sequence sequence = utf8::decode(text, at);
    return sequence.codePoint < 0xa0 ? 0 : sequence.length;
}

}  // namespace

std::string terminalLine(std::string_view text, std::size_t most) {
    std::string shown;
    std::size_t at = 0;
    // Tested only between characters: with a limit of 1, a two-byte character is still copied
    // whole.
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
        // Moves on a single byte, so U+0085 (C2 85) becomes \xc2\x85.
        ++at;
    }
    if (at < text.size()) shown += "...";
    return shown;
}

}  // namespace quorvale
