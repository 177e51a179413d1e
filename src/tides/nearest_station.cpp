// The nearest station: the largest dot product of unit vectors, one pass.
#include <cmath>
#include <numbers>

#include "tides/tides.h"

namespace quorvale::tides {

// Fills three parallel arrays, so entry i of x, y and z is the unit vector of stations[i].
// Latitude 0, longitude 90 gives (0, 1, 0).
StationIndex indexStations(const std::vector<TideStation>& stations) {
    constexpr double degree = std::numbers::pi / 180;
    StationIndex index;
    for (const TideStation& s : stations) {
        double lat = s.latitudeDeg * degree, lon = s.longitudeDeg * degree;
        index.x.push_back(std::cos(lat) * std::cos(lon));
        index.y.push_back(std::cos(lat) * std::sin(lon));
        index.z.push_back(std::sin(lat));
    }
    return index;
}

std::optional<NearestStation> nearestStation(const StationIndex& index, double latitudeDeg,
                                             double longitudeDeg) {
    constexpr double degree = std::numbers::pi / 180;
    // With no stations, best would stay 0 and the reads after the loop would run past the arrays.
    if (index.x.empty() || !std::isfinite(latitudeDeg) || !std::isfinite(longitudeDeg)) {
        return std::nullopt;
    }
    double lat = latitudeDeg * degree, lon = longitudeDeg * degree;
    double x = std::cos(lat) * std::cos(lon), y = std::cos(lat) * std::sin(lon), z = std::sin(lat);
    std::size_t best = 0;
    // Below -1, the least dot product of unit vectors, so even a station on the far side of the
    // globe replaces it. The strict comparison keeps the earlier of two equal stations.
    double bestDot = -2;
    for (std::size_t i = 0; i < index.x.size(); ++i) {
        double dot = x * index.x[i] + y * index.y[i] + z * index.z[i];
        if (dot > bestDot) {
            bestDot = dot;
            best = i;
        }
    }
    // The chord, to the angle: exact near the point as well as far.
    double dx = x - index.x[best], dy = y - index.y[best], dz = z - index.z[best];
    double chord = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Rounding can lift half the chord just above 1 for opposite points, where asin gives NaN. A
    // quarter turn has chord 1.41421, hence about 10007.5 km.
    return NearestStation{best, 6371.0 * 2 * std::asin(std::min(1.0, chord / 2))};
}

}  // namespace quorvale::tides
