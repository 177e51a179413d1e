// readPlaceList on any bytes, as the world places text file or its gzip, and
// openGazetteer on them as the indexed file.
//
// Properties:
// - the reading never crashes and never throws: a damaged file gives
//   nothing and a reason, a good one at least one place;
// - every place read holds what the matching relies on: a name, a country of
//   two capitals, finite coordinates in range, a population of zero or more
//   and a zone;
// - a place read is found by its own name in the index made of the list;
// - bytes that open as an index, damaged as they may be, are looked up in
//   and searched near without a crash, and give only places in range;
// - the bytes read as text and the same bytes gzipped read alike.
#include <zlib.h>

#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "places/fold_name.h"
#include "places/places.h"

using namespace quorvale::places;
using namespace quorvale::fuzzing;

namespace {

std::string gzip(const std::string& text) {
    z_stream stream{};
    FUZZ_CHECK(deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) == Z_OK);
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    FUZZ_CHECK(deflate(&stream, Z_FINISH) == Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void checkPlace(const WorldPlace& place) {
    FUZZ_CHECK(!place.name.empty() && !place.zone.empty());
    FUZZ_CHECK(place.country.size() == 2);
    FUZZ_CHECK(std::isfinite(place.latitudeDeg) && std::fabs(place.latitudeDeg) <= 90);
    FUZZ_CHECK(std::isfinite(place.longitudeDeg) && std::fabs(place.longitudeDeg) <= 180);
    FUZZ_CHECK(place.population >= 0);
}

void checkPlaces(const PlaceList& gazetteer) {
    FUZZ_CHECK(!gazetteer.places.empty());
    for (const WorldPlace& place : gazetteer.places) {
        FUZZ_CHECK(!place.name.empty() && !place.zone.empty());
        FUZZ_CHECK(place.country.size() == 2);
        FUZZ_CHECK(std::isfinite(place.latitudeDeg) && std::fabs(place.latitudeDeg) <= 90);
        FUZZ_CHECK(std::isfinite(place.longitudeDeg) && std::fabs(place.longitudeDeg) <= 180);
        FUZZ_CHECK(place.population >= 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(asText(data, size));
    std::string whyNot;
    const std::optional<PlaceList> read = readPlaceList(bytes, whyNot);
    if (read) {
        checkPlaces(*read);
        // A place is found by its own name, when that is a name one can type.
        const WorldPlace& place = read->places.front();
        if (place.name.find(',') == std::string::npos && !matchKey(place.name).empty()) {
            bool found = false;
            for (const WorldPlace& p : findPlaces(gazetteerOf(*read), place.name).fits)
                found = found || (p.name == place.name && p.zone == place.zone);
            FUZZ_CHECK(found);
        }
    } else {
        FUZZ_CHECK(!whyNot.empty());
    }
    std::string whyNotIndexed;
    if (const std::optional<Gazetteer> index = openGazetteer(bytes, whyNotIndexed)) {
        const Found found = findPlaces(*index, bytes.substr(0, 40));
        for (const WorldPlace& p : found.fits) checkPlace(p);
        for (const WorldPlace& p : found.beginning) checkPlace(p);
        for (const NearPlace& n : nearestPlaces(*index, 10, 20, 3)) checkPlace(n.place);
    } else {
        FUZZ_CHECK(!whyNotIndexed.empty());
    }
    // Gzipped text that is itself a gzip stream is read as its gzip, once;
    // any other text reads the same either way.
    if (size < 2 || data[0] != 0x1f || data[1] != 0x8b) {
        std::string whyNotZipped;
        const std::optional<PlaceList> zipped = readPlaceList(gzip(bytes), whyNotZipped);
        FUZZ_CHECK(zipped.has_value() == read.has_value());
        if (read)
            FUZZ_CHECK(zipped->places.size() == read->places.size());
        else
            FUZZ_CHECK(whyNotZipped == whyNot);
    }
    return 0;
}
