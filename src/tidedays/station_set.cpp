// The stations a place may take: by id, by distance, with their bearing.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "tidedays/tide_days.h"

namespace quorvale::tidedays {

namespace {

// Degrees to radians by multiplication, and back by division, as stationFrom does with its
// bearing.
constexpr double degree = std::numbers::pi / 180;
constexpr double earthRadiusKm = 6371.0;

}  // namespace

StationSet stationSetOf(std::vector<tides::TideStation> stations) {
    // The index is built from set.stations after the move, since the parameter no longer holds the
    // list. Positions found through the index are used to subscript set.stations, so reordering or
    // removing stations later would need a new index.
    StationSet set{std::move(stations), {}};
    set.index = tides::indexStations(set.stations);
    return set;
}

std::optional<std::size_t> stationNamed(const StationSet& set, std::string_view id) {
    // A linear scan for the exact id, case included; if two stations share an id, the first one
    // wins.
    for (std::size_t i = 0; i < set.stations.size(); ++i)
        if (set.stations[i].id == id) return i;
    return std::nullopt;
}

StationNear stationFrom(const StationSet& set, double latitudeDeg, double longitudeDeg,
                        std::size_t station) {
    // The station index is not checked: it must be below set.stations.size(), as stationNamed and
    // the loop in nearestStations ensure.
    const tides::TideStation& s = set.stations[station];
    const double lat1 = latitudeDeg * degree, lat2 = s.latitudeDeg * degree;
    // No wrap is needed across the 180th meridian, because dLon only goes into sines and cosines.
    const double dLon = (s.longitudeDeg - longitudeDeg) * degree;
    // The chord between the unit vectors, to the angle: exact near as well as far.
    const double dx = std::cos(lat2) * std::cos(dLon) - std::cos(lat1);
    const double dy = std::cos(lat2) * std::sin(dLon);
    const double dz = std::sin(lat2) - std::sin(lat1);
    const double chord = std::sqrt(dx * dx + dy * dy + dz * dz);
    // Rounding can push half the chord just above 1 for a point opposite the place, where asin
    // would give NaN; hence the min.
    const double distance = earthRadiusKm * 2 * std::asin(std::min(1.0, chord / 2));
    const double bearing = std::atan2(std::sin(dLon) * std::cos(lat2),
                                      std::cos(lat1) * std::sin(lat2) -
                                          std::sin(lat1) * std::cos(lat2) * std::cos(dLon)) /
                           degree;
    // atan2 gives -180 to 180, so a station due west comes out as -90 and is returned as 270.
    return {station, distance, bearing < 0 ? bearing + 360 : bearing};
}

std::vector<StationNear> nearestStations(const StationSet& set, double latitudeDeg,
                                         double longitudeDeg, std::size_t count) {
    // A NaN distance would break the ordering the sort relies on, so such a point gets an empty
    // list.
    if (!std::isfinite(latitudeDeg) || !std::isfinite(longitudeDeg)) return {};
    std::vector<StationNear> all;
    all.reserve(set.stations.size());
    for (std::size_t i = 0; i < set.stations.size(); ++i)
        all.push_back(stationFrom(set, latitudeDeg, longitudeDeg, i));
    const auto nearer = [](const StationNear& a, const StationNear& b) {
        // Equal distances fall back to the lower index, so the order is the same on every run.
        return a.distanceKm != b.distanceKm ? a.distanceKm < b.distanceKm : a.station < b.station;
    };
    // Without this cap, asking for more stations than exist would put the middle iterator past the
    // end.
    count = std::min(count, all.size());
    // Only the first count places are sorted; the rest stay in no particular order and are cut off
    // by the resize.
    std::partial_sort(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count), all.end(),
                      nearer);
    all.resize(count);
    return all;
}

std::string_view compassPoint(double bearingDeg) {
    static constexpr std::array<std::string_view, 8> points{"N", "NE", "E", "SE",
                                                            "S", "SW", "W", "NW"};
    // Halves round away from zero, so 22.5 is already NE. A bearing of 350 gives 8, which the
    // remainder brings back to N, and -45 gives -1, which becomes 7, NW.
    const long point = std::lround(bearingDeg / 45);
    return points[static_cast<std::size_t>(((point % 8) + 8) % 8)];
}

double heightIn(HeightUnit unit, double metres) {
    // A foot is exactly 0.3048 m, so 3.048 m gives 10 ft.
    return unit == HeightUnit::feet ? metres / 0.3048 : metres;
}

std::string_view unitSymbol(HeightUnit unit) { return unit == HeightUnit::feet ? "ft" : "m"; }

HeightUnit heightUnitFor(std::string_view country) {
    // NOAA's tables are in feet for the states and the territories it serves.
    static constexpr std::array<std::string_view, 6> feet{"US", "PR", "VI", "GU", "AS", "MP"};
    // The codes are compared as they stand, in capitals: "us" or an empty code gets metres.
    return std::find(feet.begin(), feet.end(), country) != feet.end() ? HeightUnit::feet
                                                                      : HeightUnit::metres;
}

}  // namespace quorvale::tidedays
