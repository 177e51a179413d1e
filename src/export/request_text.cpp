/*
 * Turns typed text into dates, numbers and places. A text that is no date or number comes back as
 * an empty optional, while a place line that starts as coordinates and then goes wrong comes back
 * with a message in it. The date and number parsers must match the text to its last character and
 * trim nothing themselves, so parsePlaceLine trims each part before handing it on.
 */
#include "export/request_text.h"

#include <charconv>
#include <cmath>

#include "events/civil_dates.h"

namespace quorvale::exporting {

namespace {

bool allDigits(std::string_view text) {
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return !text.empty();
}

// Needs a text that passed allDigits and has at most nine digits: neither a stray character nor
// overflow is checked here.
int digitsValue(std::string_view text) {
    int value = 0;
    for (char c : text) value = value * 10 + (c - '0');
    return value;
}

}  // namespace

std::string_view trimmedText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::optional<events::LocalDate> parseIsoDate(std::string_view text) {
    // The size is tested first, so that the reads at 4 and 7 stay inside the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::string_view year = text.substr(0, 4), month = text.substr(5, 2),
                           day = text.substr(8, 2);
    if (!allDigits(year) || !allDigits(month) || !allDigits(day)) return std::nullopt;
    // Two digits of month and day stay within what the date's fields hold.
    const events::LocalDate date =
        events::dateOf(digitsValue(year), digitsValue(month), digitsValue(day));
    // "2027-02-30" has the right shape and digits and is refused here.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::optional<double> parseNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty() || text.front() == '+') return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it can't use, so the end is compared to
    // refuse "41.85N"; it also reads "inf" and "nan" without an error, hence isfinite.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseWholeNumber(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.size() > 10) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    // Ten digits such as 1234567890 pass the length test and fit an int, but lie outside the
    // range.
    if (value < -999999999 || value > 999999999) return std::nullopt;
    return value;
}

std::optional<PlaceText> parsePlaceLine(std::string_view line) {
    line = trimmedText(line);
    if (line.empty() || line.front() == '#') return std::nullopt;
    PlaceText place;
    const std::size_t comma = line.find(',');
    // Without a comma the count is npos and the first part is the whole line. "Springfield, IL"
    // fails here on "Springfield", and the whole line becomes the city.
    const auto latitude = parseNumber(trimmedText(line.substr(0, comma)));
    if (!latitude) {
        place.city = std::string(line);
        return place;
    }
    // With no second comma this stays npos, and the length taken from it below is cut by substr to
    // the rest of the line.
    const std::size_t second = comma == std::string_view::npos ? comma : line.find(',', comma + 1);
    const std::string_view lonText = comma == std::string_view::npos
                                         ? std::string_view()
                                         : trimmedText(line.substr(comma + 1, second - comma - 1));
    const auto longitude = parseNumber(lonText);
    if (!longitude) {
        place.wrong =
            quotedText(line) + " is not LAT, LON[, NAME]: " +
            (lonText.empty() ? std::string("no longitude after the latitude")
                             : "the longitude '" + std::string(lonText) + "' is not a number");
        return place;
    }
    place.coordinates = true;
    place.latitudeDeg = *latitude;
    place.longitudeDeg = *longitude;
    // The name runs to the line's end, further commas included: "1, 2, Lake, MN" gives "Lake, MN".
    if (second != std::string_view::npos) place.name = trimmedText(line.substr(second + 1));
    return place;
}

std::string quotedText(std::string_view text) {
    if (text.size() <= 60) return "'" + std::string(text) + "'";
    // 57 bytes and three dots make 60. If a two-byte character fills bytes 56 and 57, the cut
    // steps back to 56 and drops it whole.
    std::size_t cut = 57;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    return "'" + std::string(text.substr(0, cut)) + "...'";
}

}  // namespace quorvale::exporting
