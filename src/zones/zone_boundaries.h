#pragma once
// The coordinate-to-zone table of data/zone_boundaries.bin (written by
// tools/make_zone_boundaries.js), unpacked. The world is a grid of 1-degree
// cells from 180 W and 90 S, each split in four (south-west, south-east,
// north-west, north-east) until a piece is the sea, one zone, or mixed: a few
// zones, which of them hold the piece's reference point, and the runs of
// boundary edges inside it, with the zones each edge bounds. Coordinates are
// in units of 1e-5 degree, x east and y north.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvale::zones::boundaries {

inline constexpr double unitsPerDegree = 1e5;
// Where a piece's reference point lies, as fractions of its width and height.
inline constexpr double referenceX = 0.5137;
inline constexpr double referenceY = 0.4729;

// A piece: kind in the top two bits, index below them.
enum class PieceKind : std::uint32_t { split = 0, sea = 1, zone = 2, mixed = 3 };
inline PieceKind kindOf(std::uint32_t piece) { return static_cast<PieceKind>(piece >> 30); }
inline std::uint32_t indexOf(std::uint32_t piece) { return piece & 0x3FFFFFFFu; }

struct Vertex {
    std::int32_t x;
    std::int32_t y;
};

// Edges start .. start + count - 1: vertex i to vertex i + 1; zoneMask: the
// zones of the piece's list that each edge bounds, one bit a zone.
struct EdgeRun {
    std::uint32_t start;
    std::uint32_t count;
    std::uint32_t zoneMask;
};

// Zones firstZone .. firstZone + zoneCount - 1 of pieceZones, best first by
// the rule for a point in several; insideMask: those holding the reference
// point.
struct MixedPiece {
    std::uint32_t firstZone;
    std::uint32_t firstRun;
    std::uint32_t insideMask;
    std::uint16_t zoneCount;
    std::uint16_t runCount;
};

struct Table {
    std::vector<std::string> zoneNames;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> grid;      // 360 x 180 pieces, row after row from the south
    std::vector<std::uint32_t> children;  // four pieces for each split one
    std::vector<MixedPiece> mixed;
    std::vector<std::uint16_t> pieceZones;
    std::vector<EdgeRun> runs;
};

// The table of packed (the zlib stream the table script wrote). Throws
// std::runtime_error when it is damaged or cut short.
Table unpackTable(std::string_view packed);

// The built-in table, unpacked on first use (thread-safe).
const Table& table();

// The packed bytes built into the program.
std::string_view packedTable();

}  // namespace quorvale::zones::boundaries
