/*
 * Splits a planned batch of places into N near-equal runs of neighbours and keeps one of them.
 * tileMistake looks at the options alone; cutTile needs the finished plan, because only then is
 * the number of places known. cutTile fills a TiledDocument with the whole file's names and the
 * tile's position, and applyTile later copies these into the document's facts.
 */
#include "app/export_tile.h"

#include <algorithm>
#include <vector>

#include "export/request_text.h"

namespace quorvale {

namespace {

// The most tiles: as many as a --cities file may name places.
constexpr std::size_t mostTiles = 100000;

// Digits only, so a sign, a space or a second slash is refused. Six characters hold the largest
// count allowed and keep the sum far from overflow; "002" still reads as 2.
std::optional<std::size_t> wholeOf(std::string_view text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    std::size_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::size_t>(c - '0');
    }
    return value;
}

}  // namespace

std::optional<Tile> parseTile(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto index = wholeOf(text.substr(0, slash));
    const auto count = wholeOf(text.substr(slash + 1));
    if (!index || !count || *index < 1 || *count < 1 || *index > *count || *count > mostTiles)
        return std::nullopt;
    return Tile{*index, *count};
}

// Ten lines in 3 tiles: each is 3 and longer is 1, so the tiles take [0, 4), [4, 7) and [7, 10). A
// tile starts after one extra line for each longer tile before it, hence the min. tile.index must
// be at least 1 and tile.count not 0, which parseTile ensures.
TileLines tileLines(std::size_t lines, const Tile& tile) {
    const std::size_t each = lines / tile.count;
    const std::size_t longer = lines % tile.count;  // the first tiles take one more
    const std::size_t before = tile.index - 1;
    TileLines cut;
    cut.first = before * each + std::min(before, longer);
    cut.end = cut.first + each + (before < longer ? 1 : 0);
    return cut;
}

void applyTile(exporting::DocumentInfo& info, const TiledDocument& tile) {
    if (!tile.tiled) return;
    info.part = tile.part;
    info.severalPlaces = tile.severalPlaces;
    info.placeNames = tile.placeNames;
}

std::string tileMistake(const ExportOptions& options) {
    if (options.tile.empty()) return {};
    if (!parseTile(options.tile))
        return "--tile must be I/N, the I-th of N parts, 1 <= I <= N <= " +
               std::to_string(mostTiles) + ", such as 2/8, not " +
               exporting::quotedText(options.tile);
    if (options.citiesFile.empty())
        return "--tile splits a --cities file: give the places as --cities FILE";
    if (!options.cities.empty())
        return "--tile splits a --cities file: give every place in the file, not --city beside it";
    return {};
}

std::string cutTile(const ExportOptions& options, exporting::ExportPlan& plan,
                    TiledDocument& tiled) {
    if (options.tile.empty()) return {};
    const std::optional<Tile> tile = parseTile(options.tile);
    if (!tile) return tileMistake(options);
    std::vector<exporting::RequestPlace>& places = plan.request.places;
    const std::size_t lines = places.size();
    // With no more tiles than places, each tile gets at least one place.
    if (tile->count > lines)
        return "--tile " + options.tile + ": " + options.citiesFile + " names " +
               std::to_string(lines) + (lines == 1 ? " place" : " places") +
               " (each counted once)" + ", fewer than the tiles; give N at most " +
               std::to_string(lines);
    const TileLines cut = tileLines(lines, *tile);
    // The names are copied before the cut, while the list still holds every place.
    tiled.placeNames.clear();
    for (const exporting::RequestPlace& place : places) tiled.placeNames.push_back(place.name);
    // The tail goes first: erasing the front first would shift the elements and make cut.end point
    // at the wrong one.
    const auto keep = [&cut](auto& list) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(cut.end), list.end());
        list.erase(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(cut.first));
    };
    keep(places);
    // The accurate method's clocks go with their places.
    if (plan.zones.size() == lines) keep(plan.zones);
    tiled.tiled = true;
    tiled.part.first = tile->index == 1;
    tiled.part.last = tile->index == tile->count;
    tiled.part.firstPlace = cut.first;
    tiled.severalPlaces = lines > 1;
    return {};
}

}  // namespace quorvale
