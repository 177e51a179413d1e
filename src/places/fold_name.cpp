/*
 * Folds text one code point at a time into a plain form, then turns that form into a matching key
 * word by word. matchKey depends on what foldName leaves: lower-case words with exactly one space
 * between them and none at either end. Code points are dropped, looked up in two tables, turned
 * into a pending space or copied through unchanged.
 */
#include "places/fold_name.h"

#include <cstddef>

#include "places/latin_fold_table.h"
#include "text/utf8.h"

namespace quorvale::places {

namespace {

const char* latinBase(char32_t c) {
    constexpr std::size_t firstSize = sizeof(latin1AndExtended) / sizeof(latin1AndExtended[0]);
    constexpr std::size_t secondSize =
        sizeof(latinExtendedAdditional) / sizeof(latinExtendedAdditional[0]);
    // The lower bound is tested first because the subtraction is unsigned and would wrap below it.
    // An empty result means that there is no base form.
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
    // A separator only marks a space as due, and the next piece writes it. Runs of separators
    // therefore give one space, and leading or trailing ones give none: "a - b." becomes "a b".
    const auto put = [&](std::string_view piece) {
        if (spaceDue && !folded.empty()) folded += ' ';
        spaceDue = false;
        folded += piece;
    };
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Sequence d = utf8::decode(text, at);
        // Stepping a single byte past an undecodable one lets decoding resume at the next.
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

std::string matchKey(std::string_view text) {
    const std::string folded = foldName(text);
    std::string key;
    key.reserve(folded.size());
    for (std::size_t start = 0; start < folded.size();) {
        std::size_t end = folded.find(' ', start);
        if (end == std::string::npos) end = folded.size();
        std::string_view word = std::string_view(folded).substr(start, end - start);
        // Whole words are compared, so "Sainte-Foy" becomes "st foy" but "Stephen" keeps its
        // "ste".
        if (word == "saint" || word == "sainte" || word == "ste")
            word = "st";
        else if (word == "ft")
            word = "fort";
        else if (word == "mt")
            word = "mount";
        else if (word == "pt")
            word = "port";
        if (!key.empty()) key += ' ';
        key += word;
        start = end + 1;
    }
    return key;
}

}  // namespace quorvale::places
