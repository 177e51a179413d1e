// The matching of a typed place name: "Springfield, IL" is the name
// "Springfield" narrowed by the text after the comma.
#include <algorithm>

#include "places/fold_name.h"
#include "places/places.h"

namespace quorvale::places {

namespace {

// A text after a comma, and the countries and regions whose names it gives.
struct Narrowing {
    std::string folded;
    std::vector<std::string_view> countries;
    // Pointers into the gazetteer's own list, so they hold only while that list stays unchanged.
    std::vector<const PlaceName*> regions;
};

Narrowing narrowingOf(const Gazetteer& gazetteer, std::string_view text) {
    Narrowing narrowing{foldName(text), {}, {}};
    for (const PlaceName& country : gazetteer.countries)
        if (foldName(country.name) == narrowing.folded) narrowing.countries.push_back(country.code);
    for (const PlaceName& region : gazetteer.regions)
        if (foldName(region.name) == narrowing.folded) narrowing.regions.push_back(&region);
    return narrowing;
}

// One match is enough: the text equals the place's region or country code once folded, or it is
// the full name of its country or region.
bool narrows(const Narrowing& narrowing, const WorldPlace& place) {
    if (foldName(place.region) == narrowing.folded || foldName(place.country) == narrowing.folded)
        return true;
    for (const std::string_view country : narrowing.countries)
        if (country == place.country) return true;
    // The country is compared too, so a region code shared by two countries matches only in the
    // one whose region was named.
    for (const PlaceName* region : narrowing.regions)
        if (region->country == place.country && region->code == place.region) return true;
    return false;
}

}  // namespace

// Returns pointers into gazetteer.places, full-name matches first, then names that merely begin
// with the query; a query with no name before the comma finds nothing.
std::vector<const WorldPlace*> findPlaces(const Gazetteer& gazetteer, std::string_view query) {
    const std::size_t comma = query.find(',');
    const std::string name = foldName(query.substr(0, comma));
    if (name.empty()) return {};
    std::vector<Narrowing> narrowings;
    // Without a comma, start is npos at once and the loop is skipped. In "Springfield, IL" the
    // comma is at 11 and next is npos; the huge length then passed to substr is clamped to the
    // end, giving " IL".
    for (std::size_t start = comma; start != std::string_view::npos;) {
        const std::size_t next = query.find(',', start + 1);
        const std::string_view text = query.substr(start + 1, next - start - 1);
        // "Chicago," narrows nothing.
        if (!foldName(text).empty()) narrowings.push_back(narrowingOf(gazetteer, text));
        start = next;
    }

    std::vector<const WorldPlace*> whole;
    std::vector<const WorldPlace*> starting;
    for (const WorldPlace& place : gazetteer.places) {
        // Declared outside the if because folded may point to it for the rest of the pass.
        std::string refolded;
        const std::string* folded = &place.folded;
        if (folded->empty()) folded = &(refolded = foldName(place.name));
        if (folded->compare(0, name.size(), name) != 0) continue;
        // Every narrowing must hold; with none, all_of is true and the name alone decides. Since
        // the prefix already matched, equal length below means an equal name.
        if (!std::all_of(narrowings.begin(), narrowings.end(),
                         [&](const Narrowing& n) { return narrows(n, place); }))
            continue;
        (folded->size() == name.size() ? whole : starting).push_back(&place);
    }
    const auto byPopulation = [](const WorldPlace* a, const WorldPlace* b) {
        return a->population > b->population;
    };
    // The stable sort keeps gazetteer order among equal populations.
    std::stable_sort(whole.begin(), whole.end(), byPopulation);
    std::stable_sort(starting.begin(), starting.end(), byPopulation);
    whole.insert(whole.end(), starting.begin(), starting.end());
    return whole;
}

std::string countryName(const Gazetteer& gazetteer, std::string_view code) {
    for (const PlaceName& country : gazetteer.countries)
        if (country.code == code) return country.name;
    return {};
}

std::string regionName(const Gazetteer& gazetteer, const WorldPlace& place) {
    for (const PlaceName& region : gazetteer.regions)
        if (region.country == place.country && region.code == place.region) return region.name;
    return {};
}

}  // namespace quorvale::places
