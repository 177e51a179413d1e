/*
 * Compares nearestPlaces with a plain scan of the same list, then checks one distance and bearing
 * worked out by hand. A PlaceList goes through gazetteerOf to be searched, while km measures the
 * list directly, so the two answers share only their input. One random generator runs through the
 * building of both worlds and the choice of points, so an extra draw anywhere changes the data
 * after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "places/places.h"

namespace quorvale::places {
namespace {

// A world of places scattered at random, some near the poles and the 180th
// meridian, where the grid's cells are narrow or wrap.
PlaceList scattered(std::size_t count, std::mt19937& random) {
    std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180);
    PlaceList list;
    for (std::size_t i = 0; i < count; ++i) {
        WorldPlace p;
        p.name = "P" + std::to_string(i);
        p.country = "ZZ";
        p.zone = "Etc/UTC";
        p.latitudeDeg = std::round(latitude(random) * 1e5) / 1e5;
        p.longitudeDeg = std::round(longitude(random) * 1e5) / 1e5;
        if (i % 10 == 0) p.latitudeDeg = std::copysign(89.9, p.latitudeDeg);
        if (i % 10 == 1) p.longitudeDeg = std::copysign(179.95, p.longitudeDeg);
        list.places.push_back(p);
    }
    return list;
}

// Haversine distance in km on a sphere. Longitudes need no wrapping, as the squared sine repeats:
// from 179.95 to -179.99 the difference is -359.94 degrees, which gives the same result as 0.06.
double km(double lat1, double lon1, double lat2, double lon2) {
    const double r = 3.14159265358979323846 / 180;
    const double h =
        std::pow(std::sin((lat2 - lat1) * r / 2), 2) +
        std::cos(lat1 * r) * std::cos(lat2 * r) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
    return 2 * 6371.0088 * std::asin(std::sqrt(h));
}

TEST(NearestPlaces, TheSameAsLookingAtEveryPlace) {
    std::mt19937 random(7);
    for (const std::size_t count : {3u, 2000u}) {
        const PlaceList list = scattered(count, random);
        const Gazetteer g = gazetteerOf(list);
        std::uniform_real_distribution<double> latitude(-90, 90), longitude(-180, 180);
        // In the sparse world a search reads most of the grid: fewer points.
        for (int k = 0; k < (count < 10 ? 40 : 200); ++k) {
            const double lat = k % 7 == 0 ? 89.95 : latitude(random);
            const double lon = k % 5 == 0 ? -179.99 : longitude(random);
            std::vector<double> all;
            for (const WorldPlace& p : list.places)
                all.push_back(km(lat, lon, p.latitudeDeg, p.longitudeDeg));
            std::sort(all.begin(), all.end());
            // Two are asked for, so even the world of three places must leave one out. Only
            // distances are compared, so places equally far away may come in either order.
            const std::vector<NearPlace> near = nearestPlaces(g, lat, lon, 2);
            ASSERT_EQ(near.size(), 2u);
            EXPECT_NEAR(near[0].distanceKm, all[0], 1e-6) << lat << " " << lon;
            EXPECT_NEAR(near[1].distanceKm, all[1], 1e-6) << lat << " " << lon;
        }
    }
}

TEST(NearestPlaces, DistanceAndBearingFromThePlaceToThePoint) {
    PlaceList list;
    list.places.push_back(
        {"Bemidji", "MN", "US", 47.47356, -94.88028, 14594, "America/Chicago", {}});
    list.places.push_back({"Far", "MN", "US", 10, 10, 1, "America/Chicago", {}});
    const Gazetteer g = gazetteerOf(list);
    // About 8 km north and 8 km east of the town.
    const std::vector<NearPlace> near = nearestPlaces(g, 47.545, -94.775, 5);
    ASSERT_EQ(near.size(), 2u);
    EXPECT_EQ(near[0].place.name, "Bemidji");
    EXPECT_NEAR(near[0].distanceKm, 11.2, 0.3);
    EXPECT_NEAR(near[0].bearingDeg, 45, 3);
    // A latitude that is not a number, or a count of zero, gives an empty list.
    EXPECT_TRUE(nearestPlaces(g, NAN, 0, 1).empty());
    EXPECT_TRUE(nearestPlaces(g, 0, 0, 0).empty());
}

}  // namespace
}  // namespace quorvale::places
