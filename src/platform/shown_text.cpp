/*
 * Escapes text byte by byte in one pass, so a multi-byte UTF-8 character becomes several escapes.
 */
#include "platform/shown_text.h"

namespace quorvale {

std::string shownText(std::string_view text, std::size_t most) {
    std::string shown;
    // The cut counts input bytes, before escaping: with most = 2, two newlines still give eight
    // characters.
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

}  // namespace quorvale
