#pragma once
// The parts of the indexed gazetteer file that the look-ups read
// (place_index.cpp has its layout); inside the places library only.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "places/places.h"

namespace quorvale::places {

// The grid of the nearest-place search: 1-degree cells, 180 rows from the
// south pole, 360 columns from 180 degrees west.
inline constexpr int gridRows = 180;
inline constexpr int gridColumns = 360;
inline constexpr std::size_t gridCells = std::size_t{gridRows} * gridColumns;

// The cell of a point (degrees; the edges clamped into the grid).
std::size_t gridCellOf(double latitudeDeg, double longitudeDeg);

// The word at a byte offset the header's counts put inside the file.
std::uint32_t wordAt(const Gazetteer& gazetteer, std::size_t offset);

// String number id; empty where the id or its extent is damaged.
std::string_view stringAt(const Gazetteer& gazetteer, std::uint32_t id);

// Key number i (i < keyCount): its text and its place's number.
inline std::string_view keyText(const Gazetteer& g, std::uint32_t i) {
    return stringAt(g, wordAt(g, g.keysAt + std::size_t{8} * i));
}
inline std::uint32_t keyPlace(const Gazetteer& g, std::uint32_t i) {
    return wordAt(g, g.keysAt + std::size_t{8} * i + 4);
}

// The region record i (i < regionCount) and country record i (i <
// countryCount): their texts.
inline PlaceName regionRecord(const Gazetteer& g, std::uint32_t i) {
    const std::size_t at = g.regionsAt + std::size_t{12} * i;
    return {std::string(stringAt(g, wordAt(g, at))), std::string(stringAt(g, wordAt(g, at + 4))),
            std::string(stringAt(g, wordAt(g, at + 8)))};
}
inline PlaceName countryRecord(const Gazetteer& g, std::uint32_t i) {
    const std::size_t at = g.countriesAt + std::size_t{8} * i;
    return {"", std::string(stringAt(g, wordAt(g, at))),
            std::string(stringAt(g, wordAt(g, at + 4)))};
}

}  // namespace quorvale::places
