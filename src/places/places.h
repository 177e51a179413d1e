#pragma once
// The world gazetteer: GeoNames places of 15,000 people or more with their
// region, country, population and time zone, and the matching of a typed
// place name to them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::places {

struct WorldPlace {
    std::string name;     // as GeoNames spells it: "São Paulo"
    std::string region;   // first-level division code or name: "IL", "Île-de-France"
    std::string country;  // ISO 3166 two letters: "US"
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    std::int64_t population = 0;
    std::string zone;      // IANA zone: "America/Chicago"
    std::string folded{};  // the name as matching compares it ("sao paulo"), filled by the
                           // reader; a place made otherwise may leave it empty
};

// A name of a country ("FR", "France") or of a first-level region ("US",
// "IL", "Illinois"); country is empty for a country's own name.
struct PlaceName {
    std::string country;
    std::string code;
    std::string name;
};

struct Gazetteer {
    std::vector<WorldPlace> places;
    std::vector<PlaceName> countries;  // a code may have several names: "United States", "USA"
    std::vector<PlaceName> regions;    // the regions whose names the file gives
};

// The shipped file's name, and where it is looked for, in order, for the
// executable at the given path: beside it (the build tree), then in the
// install's share/quorvale relative to its bin directory.
inline constexpr const char* gazetteerFileName = "world_places.tsv.gz";
std::vector<std::string> gazetteerPlaces(const std::string& executable);

// Reads the shipped gazetteer file; nullopt with a reason when it cannot.
std::optional<Gazetteer> loadGazetteer(const std::string& path, std::string& whyNot);

// The same from the file's bytes, gzip-compressed or plain text.
std::optional<Gazetteer> readGazetteer(std::string_view bytes, std::string& whyNot);

// The first English name of a country code, the name of a place's region;
// empty where the file gives none.
std::string countryName(const Gazetteer& gazetteer, std::string_view code);
std::string regionName(const Gazetteer& gazetteer, const WorldPlace& place);

// The places a typed text names, best first: "Chicago", "Springfield, IL",
// "Paris, FR", "Sao Paulo", "Paris, France" (case and accents do not matter).
// Each text after a comma must name the place's region (code or name) or its
// country (code or name). The places whose whole name is the text come
// first, then those whose name starts with it; each group by population,
// largest first. An empty or blank name gives nothing.
std::vector<const WorldPlace*> findPlaces(const Gazetteer& gazetteer, std::string_view query);

}  // namespace quorvale::places
