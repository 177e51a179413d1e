// The matching of a typed place name: "Springfield, IL" is the name
// "Springfield" narrowed by the text after the comma. The name's key is
// looked up in the index's sorted keys; only the places it leads to are read.
#include <algorithm>
#include <set>

#include "places/fold_name.h"
#include "places/place_index.h"
#include "places/places.h"

namespace quorvale::places {

namespace {

// A text after a comma, and the regions and countries it names.
struct Narrowing {
    std::string text;                                          // as typed, trimmed
    std::string folded;                                        // foldName of it
    std::vector<std::pair<std::string, std::string>> regions;  // (country, code)
    std::vector<std::string> countries;                        // codes
};

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

Narrowing narrowingOf(const Gazetteer& g, std::string_view text) {
    Narrowing n{trimmed(text), foldName(text), {}, {}};
    for (std::uint32_t i = 0; i < g.regionCount; ++i) {
        PlaceName region = regionRecord(g, i);
        if (foldName(region.name) == n.folded || foldName(region.code) == n.folded)
            n.regions.emplace_back(std::move(region.country), std::move(region.code));
    }
    for (std::uint32_t i = 0; i < g.countryCount; ++i) {
        PlaceName country = countryRecord(g, i);
        if (foldName(country.name) == n.folded || foldName(country.code) == n.folded)
            n.countries.push_back(std::move(country.code));
    }
    return n;
}

bool byRegion(const Narrowing& n, const WorldPlace& place) {
    if (foldName(place.region) == n.folded) return true;
    return std::find(n.regions.begin(), n.regions.end(), std::pair{place.country, place.region}) !=
           n.regions.end();
}

bool byCountry(const Narrowing& n, const WorldPlace& place) {
    return std::find(n.countries.begin(), n.countries.end(), place.country) != n.countries.end();
}

// The first key at or after text, in the keys' byte order.
std::uint32_t firstKey(const Gazetteer& g, std::string_view text) {
    std::uint32_t low = 0;
    std::uint32_t high = g.keyCount;
    while (low < high) {
        const std::uint32_t middle = low + (high - low) / 2;
        if (keyText(g, middle) < text)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

struct Candidate {
    std::uint32_t number;
    WorldPlace place;
};

// Narrows the candidates by each text after a comma: a place stays when the
// text names its region or its country; where a text names a region of some
// and the country of others, the region's stay.
void narrow(std::vector<Candidate>& candidates, const std::vector<Narrowing>& narrowings,
            const Gazetteer& g, std::string_view name, std::string& note) {
    for (const Narrowing& n : narrowings) {
        std::vector<Candidate> regional;
        std::vector<Candidate> national;
        for (Candidate& c : candidates) {
            if (byRegion(n, c.place))
                regional.push_back(std::move(c));
            else if (byCountry(n, c.place))
                national.push_back(std::move(c));
        }
        if (!regional.empty() && !national.empty()) {
            std::string region = regionName(g, regional.front().place);
            if (region.empty()) region = regional.front().place.region;
            const std::string& code = national.front().place.country;
            const std::string country = countryName(g, code);
            note = "'" + n.text + "' taken as " + region + ", " + regional.front().place.country +
                   "; for " + (country.empty() ? code : country) + " write '" + std::string(name) +
                   ", " + (country.empty() ? code : country) + "'";
            candidates = std::move(regional);
        } else {
            candidates = std::move(regional.empty() ? national : regional);
        }
    }
}

void byPopulation(std::vector<Candidate>& candidates) {
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
        return a.place.population > b.place.population;
    });
}

// The most keys the beginning of a name looks through.
constexpr std::uint32_t mostBeginningKeys = 100000;

}  // namespace

Found findPlaces(const Gazetteer& g, std::string_view query, std::size_t most) {
    Found found;
    const std::size_t comma = query.find(',');
    const std::string key = matchKey(query.substr(0, comma));
    if (key.empty()) return found;
    std::vector<Narrowing> narrowings;
    for (std::size_t start = comma; start != std::string_view::npos;) {
        const std::size_t next = query.find(',', start + 1);
        const std::string_view text = query.substr(start + 1, next - start - 1);
        // "Chicago," narrows nothing.
        if (!foldName(text).empty()) narrowings.push_back(narrowingOf(g, text));
        start = next;
    }

    std::set<std::uint32_t> seen;
    std::vector<Candidate> fits;
    const std::uint32_t first = firstKey(g, key);
    for (std::uint32_t i = first; i < g.keyCount && keyText(g, i) == key; ++i) {
        const std::uint32_t number = keyPlace(g, i);
        if (!seen.insert(number).second) continue;
        if (std::optional<WorldPlace> place = placeAt(g, number))
            fits.push_back({number, *std::move(place)});
    }
    const std::string name = trimmed(query.substr(0, comma));
    narrow(fits, narrowings, g, name, found.note);
    byPopulation(fits);
    for (Candidate& c : fits) found.fits.push_back(std::move(c.place));
    if (!found.fits.empty()) return found;

    found.note.clear();
    std::vector<Candidate> beginning;
    for (std::uint32_t i = first; i < g.keyCount && i - first < mostBeginningKeys; ++i) {
        if (!keyText(g, i).starts_with(key)) break;
        const std::uint32_t number = keyPlace(g, i);
        if (!seen.insert(number).second) continue;
        if (std::optional<WorldPlace> place = placeAt(g, number))
            beginning.push_back({number, *std::move(place)});
    }
    std::string unused;
    narrow(beginning, narrowings, g, name, unused);
    byPopulation(beginning);
    found.beginningCount = beginning.size();
    if (beginning.size() > most) beginning.resize(most);
    for (Candidate& c : beginning) found.beginning.push_back(std::move(c.place));
    return found;
}

}  // namespace quorvale::places
