#pragma once
// The coordinate-to-zone table of zone_table.cpp, written by
// tools/make_zone_table.js. The world is a grid of 48 x 24 cells of 7.5
// degrees, from 180 W and 90 N; an entry is a zone or a node of four half-size
// children (north-west, north-east, south-west, south-east) further on.
#include <cstdint>

namespace quorvale::zones::table {

inline constexpr int gridColumns = 48;
inline constexpr int gridRows = 24;
inline constexpr int gridEntries = gridColumns * gridRows;
// An entry at or above leafBase - zoneCount names zone (entry + zoneCount - leafBase);
// below it, the children of node n are the node n + entry + 1 (the grid counts
// as node -1).
inline constexpr int leafBase = 3136;

extern const int zoneCount;
extern const std::uint16_t tree[];       // the grid, then four entries a node
extern const std::uint16_t nameStart[];  // where each zone's name starts in names
extern const char names[];               // the names, each ended by a zero

}  // namespace quorvale::zones::table
