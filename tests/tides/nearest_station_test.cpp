/*
 * Builds an index over five stations that hold nothing but coordinates, then queries it from six
 * points. The answer names a station by its position in the input vector and gives a distance in
 * kilometres along the sphere. A NaN latitude or an index without stations must give no answer at
 * all.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tides/tides.h"

namespace quorvale::tides {
namespace {

TideStation at(double latitude, double longitude) {
    TideStation s;
    s.latitudeDeg = latitude;
    s.longitudeDeg = longitude;
    return s;
}

TEST(NearestStation, TheClosestAlongTheSphereWithItsDistance) {
    std::vector<TideStation> stations = {at(48.383, -4.5), at(51.0, 1.3), at(-33.85, 151.23),
                                         at(10, 179.9), at(89.9, 0)};
    StationIndex index = indexStations(stations);
    struct Case {
        double lat, lon;
        std::size_t station;
        double km;
    };
    // A negative km leaves the distance unchecked. Across the antimeridian the gap is 0.2 degrees
    // of longitude, not 359.8: 0.2 * 111.195 * cos(10) = 21.9 km.
    const Case cases[] = {
        {49.383, -4.5, 0, 111.195},  // a degree of latitude north of the first
        {48.383, -4.5, 0, 0},        // on it
        {50.5, 0, 1, -1},            // nearer the second
        {-34, 151, 2, -1},           //
        {10, -179.9, 3, 21.9},       // across the antimeridian
        {90, 123, 4, 11.1},          // the pole
    };
    for (const Case& c : cases) {
        std::optional<NearestStation> nearest = nearestStation(index, c.lat, c.lon);
        ASSERT_TRUE(nearest.has_value());
        EXPECT_EQ(nearest->station, c.station) << c.lat << " " << c.lon;
        if (c.km >= 0) {
            EXPECT_NEAR(nearest->distanceKm, c.km, 0.1) << c.lat << " " << c.lon;
        }
    }
    EXPECT_FALSE(nearestStation(index, NAN, 0).has_value());
    EXPECT_FALSE(nearestStation(indexStations({}), 0, 0).has_value());
}

}  // namespace
}  // namespace quorvale::tides
