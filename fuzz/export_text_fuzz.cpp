// The texts of `quorvale export`: ISO dates, numbers, and the lines of a
// --cities file (a place's name or coordinates), on any bytes; the first
// line is read as a date and a number, every line as a place and, when it
// names one, matched against a small gazetteer.
//
// Properties:
// - nothing crashes or throws;
// - a date read is one of the calendar and prints back as the same text;
// - a number read is finite, and whole numbers lie within +-999999999;
// - a place line is coordinates (finite, their name without blanks at its
//   ends), a name without blanks at its ends, never a comment, or wrong with
//   a reason; every place matched has a name whose key is the name typed.
#include <cmath>
#include <string>

#include "events/civil_dates.h"
#include "export/local_time_text.h"
#include "export/request_text.h"
#include "fuzz_support.h"
#include "places/fold_name.h"
#include "places/places.h"

using namespace quorvale;
using namespace quorvale::exporting;
using namespace quorvale::fuzzing;

namespace {

const places::Gazetteer& smallGazetteer() {
    static const places::Gazetteer gazetteer = [] {
        const char* text =
            "quorvale world places 2\n"
            "C\tUS\tUnited States\n"
            "C\tFR\tFrance\n"
            "R\tUS\tIL\tIllinois\n"
            "P\tChicago\tIL\tUS\t41.85003\t-87.65005\t2720546\tAmerica/Chicago\tChi-town\n"
            "P\tSpringfield\tIL\tUS\t39.80172\t-89.64371\t116250\tAmerica/Chicago\t\n"
            "P\tSão Paulo\t27\tBR\t-23.5475\t-46.63611\t10021295\tAmerica/Sao_Paulo\tSampa\n"
            "P\tParis\t11\tFR\t48.85341\t2.3488\t2138551\tEurope/Paris\tLutetia\n";
        std::string whyNot;
        return places::gazetteerOf(
            places::readPlaceList(text, whyNot).value_or(places::PlaceList{}));
    }();
    return gazetteer;
}

void checkDate(std::string_view text) {
    const auto date = parseIsoDate(text);
    if (!date) return;
    FUZZ_CHECK((*date).ok());
    FUZZ_CHECK(exporting::dateText(*date) == text);
}

void checkNumbers(std::string_view text) {
    if (const auto number = parseNumber(text)) FUZZ_CHECK(std::isfinite(*number));
    if (const auto whole = parseWholeNumber(text))
        FUZZ_CHECK(*whole >= -999999999 && *whole <= 999999999);
}

void checkPlace(std::string_view line) {
    const auto place = parsePlaceLine(line);
    if (!place) return;
    if (!place->wrong.empty()) {
        FUZZ_CHECK(place->city.empty() && !place->coordinates);
        return;
    }
    if (place->coordinates) {
        FUZZ_CHECK(std::isfinite(place->latitudeDeg) && std::isfinite(place->longitudeDeg));
        FUZZ_CHECK(trimmedText(place->name) == place->name);
        return;
    }
    FUZZ_CHECK(!place->city.empty() && place->city.front() != '#');
    FUZZ_CHECK(trimmedText(place->city) == place->city);
    // What a name fits is a place one of whose names has its key.
    const std::string key = places::matchKey(place->city.substr(0, place->city.find(',')));
    const places::Found found = places::findPlaces(smallGazetteer(), place->city);
    for (const places::WorldPlace& fit : found.fits)
        FUZZ_CHECK(places::matchKey(fit.name) == key || places::matchKey("Chi-town") == key ||
                   places::matchKey("Sampa") == key || places::matchKey("Lutetia") == key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FUZZ_CHECK(smallGazetteer().placeCount == 4);
    const std::string_view text = asText(data, size);
    const std::string_view first = text.substr(0, text.find('\n'));
    checkDate(first);
    checkNumbers(first);
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        checkPlace(text.substr(start, end - start));
        start = end + 1;
    }
    return 0;
}
