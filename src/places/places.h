#pragma once
// The world gazetteer: GeoNames' populated places of 500 people or more with
// their other names, region, country, population and time zone; the text
// file it is committed as, the indexed file the build makes of it and the
// program maps, and the matching of a typed place name to its places.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::places {

struct WorldPlace {
    std::string name;     // as GeoNames spells it: "São Paulo"
    std::string region;   // first-level division code: "IL", "BC", "27"
    std::string country;  // ISO 3166 two letters: "US"
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    std::int64_t population = 0;
    std::string zone;                     // IANA zone: "America/Chicago"
    std::vector<std::string> otherNames;  // the text file's only: "Sao Paulo", "Sampa"
};

// A name of a country ("FR", "France") or of a first-level region ("US",
// "IL", "Illinois"); country is empty for a country's own name.
struct PlaceName {
    std::string country;
    std::string code;
    std::string name;
};

// The text file's records, as read.
struct PlaceList {
    std::vector<WorldPlace> places;
    std::vector<PlaceName> countries;  // a code may have several names: "United States", "USA"
    std::vector<PlaceName> regions;    // the regions whose names the file gives
};

// Reads the committed text file (data/world_places.tsv.gz); nullopt with a
// reason when it cannot. Every record is checked: a damaged file is refused.
std::optional<PlaceList> loadPlaceList(const std::string& path, std::string& whyNot);

// The same from the file's bytes, gzip-compressed or plain text.
std::optional<PlaceList> readPlaceList(std::string_view bytes, std::string& whyNot);

// The indexed file made of a list (the build writes it beside the program):
// the places, every name's matching key sorted, and a 1-degree grid of the
// places for the nearest one.
std::string indexBytes(const PlaceList& list);

// An indexed file opened: the bytes (mapped or held) and where its parts lie.
// Opening reads only its header; every reference is checked where it is
// followed, so that a damaged file gives wrong places at worst, never a crash.
struct Gazetteer {
    std::shared_ptr<const void> storage;  // keeps the bytes alive
    std::string_view bytes;
    std::uint32_t placeCount = 0, keyCount = 0, countryCount = 0, regionCount = 0;
    std::uint32_t stringCount = 0, poolBytes = 0;
    std::size_t placesAt = 0, keysAt = 0, countriesAt = 0, regionsAt = 0, gridAt = 0,
                cellPlacesAt = 0, stringsAt = 0, poolAt = 0;
};

// The gazetteer of indexed bytes (held by the result); nullopt with a reason
// when they are not an index of this program's kind or their size is wrong.
std::optional<Gazetteer> openGazetteer(std::string bytes, std::string& whyNot);
// The same for a file, mapped (mmap) rather than read.
std::optional<Gazetteer> mapGazetteer(const std::string& path, std::string& whyNot);
// The gazetteer of a list, indexed in memory (tests, fuzzing).
Gazetteer gazetteerOf(const PlaceList& list);

// The index's place number i (i < placeCount), without its other names;
// nullopt where its record is damaged.
std::optional<WorldPlace> placeAt(const Gazetteer& gazetteer, std::uint32_t i);

// The first English name of a country code ("France"), the name of a place's
// region ("Illinois"); empty where the file gives none.
std::string countryName(const Gazetteer& gazetteer, std::string_view code);
std::string regionName(const Gazetteer& gazetteer, const WorldPlace& place);

// What a typed text names.
struct Found {
    // The places one of whose names the text is (GeoNames' own, its ASCII
    // form, an alternate or one of ours: "Geneva" for Genève), narrowed by
    // the texts after its commas; the most populous first, each once.
    std::vector<WorldPlace> fits;
    // When nothing fits: the places one of whose names begins with the
    // text (narrowed alike), the most populous first, at most `most` of
    // them; beginningCount counts them all (as far as it looked: 100,000).
    std::vector<WorldPlace> beginning;
    std::size_t beginningCount = 0;
    // Set where a text after a comma is the code of a region and of a
    // country and places of both fit: the region's are taken, and this
    // says so ("'ME' taken as Maine, US; for Montenegro write 'Montenegro'").
    std::string note;
};

// The places a typed text names: "Chicago", "Springfield, IL", "Paris, FR",
// "Sao Paulo", "Paris, France", "NYC", "St. Paul, MN" (case, accents, full
// stops and the short forms St, Ste, Ft, Mt, Pt do not matter). Each text
// after a comma must name the place's region (code or name) or its country
// (code or name). An empty or blank name gives nothing.
Found findPlaces(const Gazetteer& gazetteer, std::string_view query, std::size_t most = 40);

// A place near a point, with its great-circle distance in km and the
// bearing from it to the point in degrees clockwise from north.
struct NearPlace {
    WorldPlace place;
    double distanceKm = 0;
    double bearingDeg = 0;
};

// The `count` places nearest the point (degrees, north and east positive),
// nearest first; fewer only when the gazetteer holds fewer.
std::vector<NearPlace> nearestPlaces(const Gazetteer& gazetteer, double latitudeDeg,
                                     double longitudeDeg, std::size_t count);

}  // namespace quorvale::places
