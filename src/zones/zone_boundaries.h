#pragma once
// The coordinate-to-zone table of data/zone_boundaries.bin (written by
// tools/make_zone_boundaries.js; its layout in tools/zone_table_file.js). The
// world is a grid of 1-degree cells from 180 W and 90 S, each the sea, one
// zone, or split in four (south-west, south-east, north-west, north-east)
// until a piece is the sea, one zone, or mixed: a few zones, which of them
// hold the piece's reference point, and the runs of boundary edges inside it,
// with the zones each edge bounds. Coordinates are in units of 1e-5 degree, x
// east and y north.
//
// The grid and the zone names are read where they lie in the table's bytes; a
// cell's pieces are packed on their own and unpacked the first time a lookup
// needs them, then kept with the table.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace quorvale::zones::boundaries {

inline constexpr double unitsPerDegree = 1e5;
inline constexpr int gridColumns = 360;
inline constexpr int gridRows = 180;
// Where a piece's reference point lies, as fractions of its width and height.
inline constexpr double referenceX = 0.5137;
inline constexpr double referenceY = 0.4729;

// A piece: kind in the top two bits, index below them. In the grid, a split
// piece's index is that of the packed cell holding its pieces.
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

// The pieces of one cell, unpacked; indices are within the cell.
struct CellPieces {
    std::uint32_t root = 0;  // the cell's own piece
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> children;  // four pieces for each split one
    std::vector<MixedPiece> mixed;
    std::vector<std::uint16_t> pieceZones;
    std::vector<EdgeRun> runs;
};

// A packed cell once unpacked, kept until the table goes.
struct UnpackedCell {
    std::atomic<const CellPieces*> pieces{nullptr};
    UnpackedCell() = default;
    UnpackedCell(const UnpackedCell&) = delete;
    UnpackedCell& operator=(const UnpackedCell&) = delete;
    ~UnpackedCell() { delete pieces.load(); }
};

// Views into the table's bytes, which must outlive it.
struct Table {
    std::vector<std::string_view> zoneNames;
    std::string_view grid;  // 360 x 180 pieces, little-endian u32, row after row from the south
    std::string_view cellStarts;  // little-endian u32 for each packed cell, and the end of the last
    std::string_view cellBytes;   // the packed cells
    std::uint32_t cellCount = 0;
    std::unique_ptr<UnpackedCell[]> unpacked;  // one for each packed cell
};

// The table of bytes (the file the table script wrote): its zone names read
// and its parts' sizes checked; no cell is unpacked. Throws
// std::runtime_error when it is damaged or cut short.
Table openTable(std::string_view bytes);

// The slow paths of the two inline functions below: a grid piece the table
// does not have refused (std::runtime_error), and a cell not yet kept
// unpacked and kept as cellPieces says.
[[noreturn]] void refuseGridPiece(std::uint32_t piece);
const CellPieces& unpackAndKeep(const Table& t, std::uint32_t cell);

// The grid's piece for the cell of row (0 the southernmost) and column (0 at
// 180 W), each within the grid. Throws std::runtime_error when it names a
// zone or a packed cell the table does not have. Inline, as the next: every
// lookup asks.
inline std::uint32_t gridPiece(const Table& t, int row, int column) {
    const auto* b = reinterpret_cast<const unsigned char*>(t.grid.data()) +
                    4 * (static_cast<std::size_t>(row) * gridColumns + column);
    const std::uint32_t piece =
        static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    const PieceKind kind = kindOf(piece);
    const bool known = kind == PieceKind::sea ||
                       (kind == PieceKind::zone && indexOf(piece) < t.zoneNames.size()) ||
                       (kind == PieceKind::split && indexOf(piece) < t.cellCount);
    if (!known) refuseGridPiece(piece);
    return piece;
}

// Packed cell `cell` of t unpacked. Throws std::runtime_error when it is
// damaged.
CellPieces unpackCell(const Table& t, std::uint32_t cell);

// Packed cell `cell` of t, unpacked on first use and then kept with t
// (thread-safe). Throws std::runtime_error when it is damaged.
inline const CellPieces& cellPieces(const Table& t, std::uint32_t cell) {
    if (cell < t.cellCount) {
        if (const CellPieces* c = t.unpacked[cell].pieces.load(std::memory_order_acquire)) {
            return *c;
        }
    }
    return unpackAndKeep(t, cell);
}

// The built-in table, opened on first use (thread-safe).
const Table& table();

// The bytes of the table built into the program.
std::string_view packedTable();

}  // namespace quorvale::zones::boundaries
