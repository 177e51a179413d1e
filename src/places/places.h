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
    std::string name;         // as GeoNames spells it: "São Paulo"
    std::string region;       // first-level division code or name: "IL", "Île-de-France"
    std::string country;      // ISO 3166 two letters: "US"
    double latitudeDeg = 0;
    double longitudeDeg = 0;
    std::int64_t population = 0;
    std::string zone;         // IANA zone: "America/Chicago"
};

struct Gazetteer {
    std::vector<WorldPlace> places;
};

// Reads the shipped gazetteer file; nullopt with a reason when it cannot.
std::optional<Gazetteer> loadGazetteer(const std::string& path, std::string& whyNot);

// The places a typed text names, best first: "Chicago", "Springfield, IL",
// "Paris, FR", "Sao Paulo" (case and accents do not matter).
std::vector<const WorldPlace*> findPlaces(const Gazetteer& gazetteer, std::string_view query);

}  // namespace quorvale::places
