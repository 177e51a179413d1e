// The places nearest a point: the index's 1-degree cells read outward from
// the point's, nearest first, as long as a cell may hold a place nearer than
// the ones found.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>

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

double haversine(double radiansAngle) {
    const double s = std::sin(radiansAngle / 2);
    return s * s;
}

// The cosines of the grid's row edges (-90 .. 90 degrees) and the
// haversines of whole degrees (0 .. 180), which the bounds below read.
struct Tables {
    std::array<double, gridRows + 1> edgeCos{};
    std::array<double, gridColumns / 2 + 1> degreeHaversine{};
    Tables() {
        for (int i = 0; i <= gridRows; ++i)
            edgeCos[i] = std::max(0.0, std::cos((i - 90) * radians));
        for (int i = 0; i <= gridColumns / 2; ++i) degreeHaversine[i] = haversine(i * radians);
    }
};
const Tables tables;

// No point of a cell of the row (its latitudes low .. low + 1) whose column
// lies `columns` away from the point's lies nearer than this (km): at least
// columns - 1 degrees of longitude and the latitudes between apart.
double cellBoundKm(double latitudeDeg, double cosLatitude, int row, int columns) {
    const double low = row - 90.0;
    const double high = low + 1;
    const double dLat = latitudeDeg < low    ? low - latitudeDeg
                        : latitudeDeg > high ? latitudeDeg - high
                                             : 0;
    const double cosHighest = std::min(tables.edgeCos[row], tables.edgeCos[row + 1]);
    const double h = haversine(dLat * radians) +
                     cosLatitude * cosHighest * tables.degreeHaversine[std::max(0, columns - 1)];
    return 2 * earthRadiusKm * std::asin(std::min(1.0, std::sqrt(h)));
}

}  // namespace

std::vector<NearPlace> nearestPlaces(const Gazetteer& g, double latitudeDeg, double longitudeDeg,
                                     std::size_t count) {
    std::vector<Near> best;
    if (count == 0 || g.placeCount == 0 || !std::isfinite(latitudeDeg) ||
        !std::isfinite(longitudeDeg))
        return {};
    const std::size_t home = gridCellOf(latitudeDeg, longitudeDeg);
    const int row0 = static_cast<int>(home / gridColumns);
    const int column0 = static_cast<int>(home % gridColumns);
    const auto visit = [&](int row, int column) {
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
    const auto worst = [&] {
        return best.size() == count ? best.back().km : std::numeric_limits<double>::infinity();
    };
    // The cells in the order of the least distance a place of theirs may
    // lie at: a row's columns outward from the point's (both sides at once),
    // and from a row's own column the next row outward. A cell is never
    // nearer than the one it follows, so the search ends at the first that
    // cannot beat the worst place kept.
    struct Step {
        double boundKm;
        int row;
        int columns;  // away from the point's column, on both sides
        bool operator>(const Step& other) const { return boundKm > other.boundKm; }
    };
    std::priority_queue<Step, std::vector<Step>, std::greater<>> steps;
    const double cosLatitude = std::cos(latitudeDeg * radians);
    const auto push = [&](int row, int columns) {
        steps.push({cellBoundKm(latitudeDeg, cosLatitude, row, columns), row, columns});
    };
    push(row0, 0);
    while (!steps.empty()) {
        const Step step = steps.top();
        steps.pop();
        if (step.boundKm > worst()) break;
        visit(step.row, (column0 + step.columns) % gridColumns);
        if (step.columns > 0 && step.columns < gridColumns / 2)
            visit(step.row, (column0 - step.columns + gridColumns) % gridColumns);
        if (step.columns < gridColumns / 2) push(step.row, step.columns + 1);
        if (step.columns == 0) {
            if (step.row <= row0 && step.row > 0) push(step.row - 1, 0);
            if (step.row >= row0 && step.row + 1 < gridRows) push(step.row + 1, 0);
        }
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
