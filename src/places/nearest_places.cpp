// The places nearest a point: the index's 1-degree cells read in square
// rings around the point's cell until no cell further out can hold a place
// nearer than the ones found.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "places/place_index.h"
#include "places/places.h"

namespace quorvale::places {

namespace {

constexpr double earthRadiusKm = 6371.0088;
constexpr double radians = std::numbers::pi / 180;

double distanceKm(double lat1, double lon1, double lat2, double lon2) {
    const double dLat = (lat2 - lat1) * radians;
    const double dLon = (lon2 - lon1) * radians;
    const double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * radians) * std::cos(lat2 * radians) * std::sin(dLon / 2) *
                         std::sin(dLon / 2);
    return 2 * earthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

// From the first point to the second, degrees clockwise from north.
double bearingDeg(double lat1, double lon1, double lat2, double lon2) {
    const double p1 = lat1 * radians;
    const double p2 = lat2 * radians;
    const double dLon = (lon2 - lon1) * radians;
    const double y = std::sin(dLon) * std::cos(p2);
    const double x = std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dLon);
    const double bearing = std::atan2(y, x) / radians;
    return bearing < 0 ? bearing + 360 : bearing;
}

struct Near {
    double km;
    std::uint32_t number;
};

// No place outside ring r of the cell (row, its latitude band) lies nearer
// than this: r degrees of latitude away, or r degrees of longitude at the
// band's highest latitude.
double beyondRingKm(int r, int row) {
    const double latitudeKm = r * radians * earthRadiusKm;
    if (r >= gridColumns / 2) return latitudeKm;
    const double highest =
        std::min(90.0, std::max(std::fabs(row - r - 90.0), std::fabs(row + r + 1 - 90.0)));
    const double longitudeKm =
        2 * earthRadiusKm *
        std::asin(std::min(1.0, std::cos(highest * radians) * std::sin(r * radians / 2)));
    return std::min(latitudeKm, longitudeKm);
}

}  // namespace

std::vector<NearPlace> nearestPlaces(const Gazetteer& g, double latitudeDeg, double longitudeDeg,
                                     std::size_t count) {
    std::vector<Near> best;
    if (count == 0 || !std::isfinite(latitudeDeg) || !std::isfinite(longitudeDeg)) return {};
    const std::size_t home = gridCellOf(latitudeDeg, longitudeDeg);
    const int row0 = static_cast<int>(home / gridColumns);
    const int column0 = static_cast<int>(home % gridColumns);
    const auto visit = [&](int row, int dColumn) {
        const int column = ((column0 + dColumn) % gridColumns + gridColumns) % gridColumns;
        const std::size_t cell = static_cast<std::size_t>(row) * gridColumns + column;
        const std::uint32_t start = wordAt(g, g.gridAt + 4 * cell);
        const std::uint32_t end = std::min(wordAt(g, g.gridAt + 4 * (cell + 1)), g.placeCount);
        for (std::uint32_t k = start; k < end; ++k) {
            const std::uint32_t number = wordAt(g, g.cellPlacesAt + std::size_t{4} * k);
            if (number >= g.placeCount) continue;
            const std::size_t at = g.placesAt + std::size_t{28} * number;
            const double lat = static_cast<std::int32_t>(wordAt(g, at)) / 1e5;
            const double lon = static_cast<std::int32_t>(wordAt(g, at + 4)) / 1e5;
            const double km = distanceKm(latitudeDeg, longitudeDeg, lat, lon);
            if (!std::isfinite(km) || (best.size() == count && km >= best.back().km)) continue;
            const auto place = std::upper_bound(best.begin(), best.end(), km,
                                                [](double v, const Near& n) { return v < n.km; });
            best.insert(place, {km, number});
            if (best.size() > count) best.pop_back();
        }
    };
    for (int r = 0; r <= gridRows; ++r) {
        // Columns r away on either side, once each however far r reaches.
        const int west = -std::min(r, gridColumns / 2 - 1);
        const int east = std::min(r, gridColumns / 2);
        for (int dRow = -r; dRow <= r; ++dRow) {
            const int row = row0 + dRow;
            if (row < 0 || row >= gridRows) continue;
            if (dRow == -r || dRow == r) {
                for (int dColumn = west; dColumn <= east; ++dColumn) visit(row, dColumn);
            } else {
                if (-r == west) visit(row, west);
                if (r == east && east != west) visit(row, east);
            }
        }
        if (best.size() == count && best.back().km <= beyondRingKm(r, row0)) break;
    }
    std::vector<NearPlace> near;
    for (const Near& n : best) {
        std::optional<WorldPlace> place = placeAt(g, n.number);
        if (!place) continue;
        const double bearing =
            bearingDeg(place->latitudeDeg, place->longitudeDeg, latitudeDeg, longitudeDeg);
        near.push_back({*std::move(place), n.km, bearing});
    }
    return near;
}

}  // namespace quorvale::places
