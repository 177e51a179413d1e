/*
 * Reads a query string into an ordered list of decoded parameters and writes such a list back in
 * one fixed form. parseQuery cuts at the separators before decoding, so an escaped '&' or '='
 * stays part of a text. canonicalQuery sorts and encodes again, which makes its result fit for use
 * in a key or a tag.
 */
#include "server/query_text.h"

#include <algorithm>

#include "text/utf8.h"

namespace quorvale::server {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Well-formed UTF-8 without NUL.
bool isUtf8(std::string_view text) {
    return text.find('\0') == std::string_view::npos && utf8::isWellFormed(text);
}

std::optional<std::string> decoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must lie inside the text: "%4" has size 2 and is refused at i = 0, while
            // "%41" has size 3 and passes.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%2C" gives 2 * 16 + 12 = 44, the comma.
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    // Checked after decoding, because bytes written as escapes, such as %00, show up only then.
    if (!isUtf8(out)) return std::nullopt;
    return out;
}

std::string encoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Unsigned, so that a byte above 127 shifts to an index from 8 to 15 and not to a negative
        // one. A blank becomes %20, not '+'.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
            byte == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}

}  // namespace

std::optional<Query> parseQuery(std::string_view query) {
    Query parameters;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view part = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (part.empty()) continue;
        // The first '=' splits: "a=b=c" gives the value "b=c", and "q" alone gives an empty value.
        const std::size_t equals = part.find('=');
        auto name = decoded(part.substr(0, equals));
        auto value = decoded(equals == std::string_view::npos ? std::string_view{}
                                                              : part.substr(equals + 1));
        if (!name || !value) return std::nullopt;
        parameters.push_back({std::move(*name), std::move(*value)});
    }
    return parameters;
}

// The pointer leads into query, so it holds as long as that is alive and unchanged.
const std::string* parameterOf(const Query& query, std::string_view name) {
    for (const QueryParameter& parameter : query)
        if (parameter.name == name) return &parameter.value;
    return nullptr;
}

std::string canonicalQuery(const Query& query) {
    Query sorted = query;
    std::sort(sorted.begin(), sorted.end(), [](const QueryParameter& a, const QueryParameter& b) {
        return a.name != b.name ? a.name < b.name : a.value < b.value;
    });
    std::string text;
    for (const QueryParameter& parameter : sorted) {
        if (!text.empty()) text += '&';
        text += encoded(parameter.name) + "=" + encoded(parameter.value);
    }
    return text;
}

}  // namespace quorvale::server
