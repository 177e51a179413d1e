#include "export/calendar_files.h"

#include <set>

#include "export/writer_text.h"
#include "places/fold_name.h"
#include "text/utf8.h"

namespace quorvale::exporting {

namespace {

constexpr std::size_t longestStem = 100;  // bytes of a file name before ".ics"

// Code points of other scripts kept in a name: letters and the like, not
// spaces, punctuation, format controls (bidirectional overrides among them)
// or the variation selectors.
bool keptCodePoint(char32_t c) {
    if (c < 0xC0) return false;
    if (c >= 0x2000 && c <= 0x206F) return false;  // general punctuation and format controls
    if (c >= 0x2E00 && c <= 0x2E7F) return false;  // supplemental punctuation
    if (c >= 0x3000 && c <= 0x303F) return false;  // CJK symbols and punctuation
    if (c >= 0xFE00 && c <= 0xFE0F) return false;  // variation selectors
    if (c == 0xFEFF || c >= 0xFFF0) return false;
    return c < 0xE0000;  // tags and the private planes
}

}  // namespace

std::string calendarFileName(std::string_view placeName) {
    const std::string folded = places::foldName(wellFormedUtf8(placeName));
    std::string stem;
    bool gap = false;
    for (std::size_t at = 0; at < folded.size();) {
        const utf8::Sequence sequence = utf8::decode(folded, at);
        const std::size_t length = sequence.length == 0 ? 1 : sequence.length;
        const char32_t c = sequence.codePoint;
        const bool kept = sequence.length == 1 ? (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                                               : sequence.length > 1 && keptCodePoint(c);
        if (!kept) {
            gap = true;
        } else {
            const std::size_t gapLength = gap && !stem.empty() ? 1 : 0;
            if (stem.size() + gapLength + length > longestStem) break;
            if (gapLength) stem += '-';
            stem.append(folded, at, length);
            gap = false;
        }
        at += length;
    }
    if (stem.empty()) stem = "place";
    return stem + ".ics";
}

std::vector<std::string> calendarFileNames(const std::vector<std::string>& placeNames) {
    std::vector<std::string> names;
    std::set<std::string> taken;
    for (const std::string& placeName : placeNames) {
        const std::string name = calendarFileName(placeName);
        const std::string stem = name.substr(0, name.size() - 4);
        std::string chosen = name;
        for (int n = 2; !taken.insert(chosen).second; ++n)
            chosen = stem + "-" + std::to_string(n) + ".ics";
        names.push_back(chosen);
    }
    return names;
}

}  // namespace quorvale::exporting
