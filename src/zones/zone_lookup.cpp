/*
 * Finds the zone of a point by going from coarse to fine. The 1-degree grid may answer at once;
 * otherwise the cell's pieces are fetched and halved down to the one holding the point. In a mixed
 * piece, the zones known at its reference point are corrected by each boundary edge crossed on the
 * way there from the point. Where no zone holds the point, seaZone answers from the longitude
 * alone.
 */
#include "zones/zone_lookup.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "zones/zone_boundaries.h"

namespace quorvale::zones {
namespace {

using namespace boundaries;

// West to east, 12 in the middle. The signs are the POSIX ones, so "Etc/GMT+5" is five hours
// behind UT.
constexpr std::string_view seaZones[] = {
    "Etc/GMT+12", "Etc/GMT+11", "Etc/GMT+10", "Etc/GMT+9", "Etc/GMT+8", "Etc/GMT+7", "Etc/GMT+6",
    "Etc/GMT+5",  "Etc/GMT+4",  "Etc/GMT+3",  "Etc/GMT+2", "Etc/GMT+1", "Etc/GMT",   "Etc/GMT-1",
    "Etc/GMT-2",  "Etc/GMT-3",  "Etc/GMT-4",  "Etc/GMT-5", "Etc/GMT-6", "Etc/GMT-7", "Etc/GMT-8",
    "Etc/GMT-9",  "Etc/GMT-10", "Etc/GMT-11", "Etc/GMT-12"};

std::string_view seaZone(double longitudeDeg) {
    // 180 E and 180 W alike are the band west of the date line.
    if (longitudeDeg >= 180) return seaZones[0];
    // At -87.65, floor(-80.15 / 15) is -6, giving entry 6, "Etc/GMT+6". A longitude on an edge,
    // such as 7.5, goes to the eastern band.
    return seaZones[static_cast<int>(std::floor((longitudeDeg + 7.5) / 15)) + 12];
}

// Whether the edge a -> b crosses the path from (px, py) along y = py to
// x = rx, then along x = rx to (rx, ry): the same arithmetic as the table
// script, which set each piece's zones at (rx, ry) by it.
bool crossesPath(const Vertex& a, const Vertex& b, double px, double py, double rx, double ry) {
    const double x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    bool crossed = false;
    // Counting a vertex on the line with one side alone keeps two edges that share it from both
    // being counted there. It also rules out a zero divisor. The interval below is half-open too.
    if ((y1 > py) != (y2 > py)) {
        const double x = x1 + (py - y1) * (x2 - x1) / (y2 - y1);
        if (px < rx ? (x > px && x <= rx) : (x > rx && x <= px)) crossed = !crossed;
    }
    if ((x1 > rx) != (x2 > rx)) {
        const double y = y1 + (rx - x1) * (y2 - y1) / (x2 - x1);
        if (py < ry ? (y > py && y <= ry) : (y > ry && y <= py)) crossed = !crossed;
    }
    // An edge that crosses both legs gives false: two crossings leave the point on the same side.
    return crossed;
}

}  // namespace

std::string_view zoneForCoordinates(double latitudeDeg, double longitudeDeg) {
    // Written as a negated range so that NaN, for which each comparison is false, is refused as
    // well.
    if (!(latitudeDeg >= -90 && latitudeDeg <= 90 && longitudeDeg >= -180 && longitudeDeg <= 180)) {
        return {};
    }
    if (latitudeDeg >= 90) return "Etc/GMT";
    const Table& t = table();
    const double x = longitudeDeg * unitsPerDegree;
    const double y = latitudeDeg * unitsPerDegree;
    // The cells of 180 E and 90 S are the last ones.
    const int column =
        std::min(gridColumns - 1, static_cast<int>((x + 180 * unitsPerDegree) / unitsPerDegree));
    // The minimum keeps an upper edge inside the grid. Latitude 41.85 gives 131.85, so row 131,
    // whose southern edge is 41 degrees.
    const int row =
        std::min(gridRows - 1, static_cast<int>((y + 90 * unitsPerDegree) / unitsPerDegree));
    std::uint32_t piece = gridPiece(t, row, column);
    if (kindOf(piece) == PieceKind::zone) return t.zoneNames[indexOf(piece)];
    // gridPiece refuses mixed pieces, so what is left here is the sea.
    if (kindOf(piece) != PieceKind::split) return seaZone(longitudeDeg);
    const CellPieces& c = cellPieces(t, indexOf(piece));
    piece = c.root;
    double x0 = column * unitsPerDegree - 180 * unitsPerDegree;
    double y0 = row * unitsPerDegree - 90 * unitsPerDegree;
    double size = unitsPerDegree;
    while (kindOf(piece) == PieceKind::split) {
        size /= 2;
        const bool east = x >= x0 + size;
        const bool north = y >= y0 + size;
        if (east) x0 += size;
        if (north) y0 += size;
        // The booleans count as 0 or 1, giving the stored order south-west, south-east,
        // north-west, north-east. A point on a dividing line belongs to the east or north half.
        piece = c.children[4 * indexOf(piece) + 2 * north + east];
    }
    switch (kindOf(piece)) {
        case PieceKind::zone:
            return t.zoneNames[indexOf(piece)];
        case PieceKind::mixed: {
            const MixedPiece& m = c.mixed[indexOf(piece)];
            const double rx = x0 + size * referenceX;
            const double ry = y0 + size * referenceY;
            std::uint32_t inside = m.insideMask;
            for (std::uint32_t r = m.firstRun; r < m.firstRun + m.runCount; ++r) {
                const EdgeRun& run = c.runs[r];
                for (std::uint32_t v = run.start; v < run.start + run.count; ++v) {
                    if (crossesPath(c.vertices[v], c.vertices[v + 1], x, y, rx, ry)) {
                        // Crossing an edge changes whether the point is in the zones it bounds, so
                        // their bits flip; an even number of crossings restores a bit.
                        inside ^= run.zoneMask;
                    }
                }
            }
            if (inside == 0) return seaZone(longitudeDeg);
            // The list is best first, so the lowest set bit wins: inside 6 (bits 1 and 2) picks
            // the second zone. Zero had to be handled above, as it has no set bit to find.
            return t.zoneNames[c.pieceZones[m.firstZone + std::countr_zero(inside)]];
        }
        default:
            return seaZone(longitudeDeg);
    }
}

}  // namespace quorvale::zones
