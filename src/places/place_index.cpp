// The indexed gazetteer file: written from the text file's records at build
// time, opened (mapped) by the program, which reads only the parts a look-up
// touches.
//
// Its layout, every number a 32-bit little-endian word:
//   header    "QVPLACE1", then placeCount keyCount countryCount regionCount
//             stringCount poolBytes
//   places    placeCount x (latitude 1e-5 deg, longitude 1e-5 deg,
//             population, name, region, country, zone): text as string ids
//   keys      keyCount x (key, place): every name's matchKey, sorted by
//             the key's bytes, then by population, largest first
//   countries countryCount x (code, name)
//   regions   regionCount x (country, code, name)
//   grid      gridCells + 1 starts into cellPlaces: the places of each
//             1-degree cell, row by row from the south, west to east
//   cellPlaces placeCount place numbers
//   strings   stringCount x (offset into the pool, length)
//   pool      poolBytes of UTF-8
// The file's size must be exactly what the header's counts make.
#include "places/place_index.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>

#include "places/fold_name.h"
#include "text/utf8.h"

namespace quorvale::places {

namespace {

constexpr std::string_view magic = "QVPLACE1";
constexpr std::size_t headerBytes = 8 + 6 * 4;
constexpr std::size_t placeWords = 7;

void putWord(std::string& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF),
                           static_cast<char>((value >> 16) & 0xFF),
                           static_cast<char>((value >> 24) & 0xFF)};
    out.append(bytes, 4);
}

// Strings kept once each, numbered in the order first met.
struct Strings {
    std::map<std::string, std::uint32_t, std::less<>> ids;
    std::vector<const std::string*> order;
    std::uint32_t id(const std::string& text) {
        const auto [at, added] = ids.emplace(text, static_cast<std::uint32_t>(order.size()));
        if (added) order.push_back(&at->first);
        return at->second;
    }
};

std::uint32_t scaled(double degrees) {
    return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(degrees * 1e5)));
}

}  // namespace

std::size_t gridCellOf(double latitudeDeg, double longitudeDeg) {
    const int row = std::clamp(static_cast<int>(std::floor(latitudeDeg + 90)), 0, gridRows - 1);
    const int column =
        std::clamp(static_cast<int>(std::floor(longitudeDeg + 180)), 0, gridColumns - 1);
    return static_cast<std::size_t>(row) * gridColumns + static_cast<std::size_t>(column);
}

std::string indexBytes(const PlaceList& list) {
    const auto count = static_cast<std::uint32_t>(list.places.size());
    std::vector<std::pair<std::string, std::uint32_t>> keys;
    for (std::uint32_t i = 0; i < count; ++i) {
        const WorldPlace& p = list.places[i];
        std::vector<std::string> seen;
        const auto addKey = [&](const std::string& name) {
            std::string key = matchKey(name);
            if (key.empty() || std::find(seen.begin(), seen.end(), key) != seen.end()) return;
            seen.push_back(key);
            keys.emplace_back(std::move(key), i);
        };
        addKey(p.name);
        for (const std::string& other : p.otherNames) addKey(other);
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return list.places[a.second].population > list.places[b.second].population;
    });

    // The strings in the order a look-up reads them, so that a first one
    // from a cold start touches few pages: the countries' and regions'
    // (read whole for a text after a comma), the keys in their sorted order
    // (a binary search ends among neighbours), then the places' in theirs.
    Strings strings;
    std::string countries;
    for (const PlaceName& c : list.countries) {
        putWord(countries, strings.id(c.code));
        putWord(countries, strings.id(c.name));
    }
    std::string regions;
    for (const PlaceName& r : list.regions) {
        putWord(regions, strings.id(r.country));
        putWord(regions, strings.id(r.code));
        putWord(regions, strings.id(r.name));
    }
    std::string keyWords;
    for (const auto& [key, place] : keys) {
        putWord(keyWords, strings.id(key));
        putWord(keyWords, place);
    }
    std::string places;
    for (const WorldPlace& p : list.places)
        for (const std::uint32_t word :
             {scaled(p.latitudeDeg), scaled(p.longitudeDeg),
              static_cast<std::uint32_t>(std::clamp<std::int64_t>(p.population, 0, UINT32_MAX)),
              strings.id(p.name), strings.id(p.region), strings.id(p.country), strings.id(p.zone)})
            putWord(places, word);
    // Each cell's places in the list's order: counted, then placed.
    std::vector<std::uint32_t> starts(gridCells + 1, 0);
    std::vector<std::size_t> cellOf(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        cellOf[i] = gridCellOf(list.places[i].latitudeDeg, list.places[i].longitudeDeg);
        ++starts[cellOf[i] + 1];
    }
    for (std::size_t cell = 0; cell < gridCells; ++cell) starts[cell + 1] += starts[cell];
    std::vector<std::uint32_t> placed(count);
    std::vector<std::uint32_t> next(starts.begin(), starts.end() - 1);
    for (std::uint32_t i = 0; i < count; ++i) placed[next[cellOf[i]]++] = i;
    std::string grid;
    grid.reserve(4 * starts.size());
    for (const std::uint32_t start : starts) putWord(grid, start);
    std::string cellPlaces;
    for (const std::uint32_t place : placed) putWord(cellPlaces, place);
    std::string table;
    std::string pool;
    for (const std::string* text : strings.order) {
        putWord(table, static_cast<std::uint32_t>(pool.size()));
        putWord(table, static_cast<std::uint32_t>(text->size()));
        pool += *text;
    }

    std::string out(magic);
    for (const std::size_t word : {list.places.size(), keys.size(), list.countries.size(),
                                   list.regions.size(), strings.order.size(), pool.size()})
        putWord(out, static_cast<std::uint32_t>(word));
    for (const std::string* part :
         {&places, &keyWords, &countries, &regions, &grid, &cellPlaces, &table, &pool})
        out += *part;
    return out;
}

std::uint32_t wordAt(const Gazetteer& g, std::size_t offset) {
    unsigned char b[4];
    std::memcpy(b, g.bytes.data() + offset, 4);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::string_view stringAt(const Gazetteer& g, std::uint32_t id) {
    if (id >= g.stringCount) return {};
    const std::size_t at = g.stringsAt + std::size_t{8} * id;
    const std::uint32_t offset = wordAt(g, at);
    const std::uint32_t length = wordAt(g, at + 4);
    if (offset > g.poolBytes || length > g.poolBytes - offset) return {};
    return g.bytes.substr(g.poolAt + offset, length);
}

std::optional<Gazetteer> openBytes(std::shared_ptr<const void> storage, std::string_view bytes,
                                   std::string& whyNot) {
    Gazetteer g;
    g.storage = std::move(storage);
    g.bytes = bytes;
    if (bytes.size() < headerBytes || bytes.substr(0, magic.size()) != magic) {
        whyNot = "it is not an indexed world places file";
        return std::nullopt;
    }
    g.placeCount = wordAt(g, 8);
    g.keyCount = wordAt(g, 12);
    g.countryCount = wordAt(g, 16);
    g.regionCount = wordAt(g, 20);
    g.stringCount = wordAt(g, 24);
    g.poolBytes = wordAt(g, 28);
    // In 64 bits, 32-bit counts cannot overflow these sums.
    g.placesAt = headerBytes;
    g.keysAt = g.placesAt + 4 * placeWords * std::size_t{g.placeCount};
    g.countriesAt = g.keysAt + std::size_t{8} * g.keyCount;
    g.regionsAt = g.countriesAt + std::size_t{8} * g.countryCount;
    g.gridAt = g.regionsAt + std::size_t{12} * g.regionCount;
    g.cellPlacesAt = g.gridAt + std::size_t{4} * (gridCells + 1);
    g.stringsAt = g.cellPlacesAt + std::size_t{4} * g.placeCount;
    g.poolAt = g.stringsAt + std::size_t{8} * g.stringCount;
    if (g.poolAt + g.poolBytes != bytes.size()) {
        whyNot = "its size (" + std::to_string(bytes.size()) +
                 " bytes) is not what its header says: it is damaged";
        return std::nullopt;
    }
    if (g.placeCount == 0) {
        whyNot = "it holds no places";
        return std::nullopt;
    }
    return g;
}

std::optional<Gazetteer> openGazetteer(std::string bytes, std::string& whyNot) {
    auto held = std::make_shared<const std::string>(std::move(bytes));
    const std::string_view view(*held);
    return openBytes(std::move(held), view, whyNot);
}

std::optional<Gazetteer> mapGazetteer(const std::string& path, std::string& whyNot) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        whyNot = "cannot open " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        ::close(fd);
        whyNot = path + ": it is not a world places file";
        return std::nullopt;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED) {
        whyNot = "cannot map " + path + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // A look-up reads a few scattered pages: none read ahead around them.
    ::madvise(mapped, size, MADV_RANDOM);
    std::shared_ptr<const void> storage(
        mapped, [size](const void* at) { ::munmap(const_cast<void*>(at), size); });
    std::optional<Gazetteer> g = openBytes(
        std::move(storage), std::string_view(static_cast<const char*>(mapped), size), whyNot);
    if (!g) whyNot = path + ": " + whyNot;
    return g;
}

Gazetteer gazetteerOf(const PlaceList& list) {
    std::string whyNot;
    std::optional<Gazetteer> g = openGazetteer(indexBytes(list), whyNot);
    if (g) return *std::move(g);
    // A list without places: an index that finds nothing.
    Gazetteer empty;
    empty.storage = std::make_shared<const std::string>();
    return empty;
}

namespace {

bool readable(std::string_view text) {
    if (text.empty()) return false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8::decode(text, i).length;
        if (length == 0 || static_cast<unsigned char>(text[i]) < 0x20) return false;
        i += length;
    }
    return true;
}

}  // namespace

std::optional<WorldPlace> placeAt(const Gazetteer& g, std::uint32_t i) {
    if (i >= g.placeCount) return std::nullopt;
    const std::size_t at = g.placesAt + 4 * placeWords * std::size_t{i};
    const auto word = [&](std::size_t k) { return wordAt(g, at + 4 * k); };
    WorldPlace place;
    place.latitudeDeg = static_cast<std::int32_t>(word(0)) / 1e5;
    place.longitudeDeg = static_cast<std::int32_t>(word(1)) / 1e5;
    place.population = word(2);
    place.name = stringAt(g, word(3));
    place.region = stringAt(g, word(4));
    place.country = stringAt(g, word(5));
    place.zone = stringAt(g, word(6));
    const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    const bool letters =
        place.country.size() == 2 && capital(place.country[0]) && capital(place.country[1]);
    if (!(std::fabs(place.latitudeDeg) <= 90 && std::fabs(place.longitudeDeg) <= 180) ||
        !readable(place.name) || !readable(place.zone) || !letters ||
        (!place.region.empty() && !readable(place.region)))
        return std::nullopt;
    return place;
}

std::string countryName(const Gazetteer& g, std::string_view code) {
    for (std::uint32_t i = 0; i < g.countryCount; ++i)
        if (stringAt(g, wordAt(g, g.countriesAt + 8 * std::size_t{i})) == code)
            return std::string(stringAt(g, wordAt(g, g.countriesAt + 8 * std::size_t{i} + 4)));
    return {};
}

std::string regionName(const Gazetteer& g, const WorldPlace& place) {
    for (std::uint32_t i = 0; i < g.regionCount; ++i) {
        const std::size_t at = g.regionsAt + 12 * std::size_t{i};
        if (stringAt(g, wordAt(g, at)) == place.country &&
            stringAt(g, wordAt(g, at + 4)) == place.region)
            return std::string(stringAt(g, wordAt(g, at + 8)));
    }
    return {};
}

}  // namespace quorvale::places
