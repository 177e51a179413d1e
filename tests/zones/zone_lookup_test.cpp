#include "zones/zone_lookup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "zones/system_zones.h"
#include "zones/zone_table.h"

namespace quorvale::zones {
namespace {

struct CityZone {
    const char* city;
    double latitudeDeg;
    double longitudeDeg;
    const char* zone;
};

// Among them the cities the classic longitude bands put in the wrong zone, the
// half-hour and quarter-hour zones, both sides of the date line, and the edges
// of the table's grid.
constexpr CityZone cityZones[] = {
    {"Chicago", 41.85, -87.65, "America/Chicago"},
    {"Denver", 39.74, -104.98, "America/Denver"},
    {"Phoenix", 33.45, -112.07, "America/Phoenix"},
    {"Los Angeles", 34.05, -118.24, "America/Los_Angeles"},
    {"New York", 40.71, -74.01, "America/New_York"},
    {"Indianapolis", 39.77, -86.16, "America/Indiana/Indianapolis"},
    {"Anchorage", 61.22, -149.90, "America/Anchorage"},
    {"Honolulu", 21.31, -157.86, "Pacific/Honolulu"},
    {"Havana", 23.13, -82.38, "America/Havana"},
    {"Nuuk", 64.18, -51.72, "America/Nuuk"},
    {"Sao Paulo", -23.55, -46.64, "America/Sao_Paulo"},
    {"Buenos Aires", -34.61, -58.38, "America/Argentina/Buenos_Aires"},
    {"Santiago", -33.46, -70.65, "America/Santiago"},
    {"London", 51.51, -0.13, "Europe/London"},
    {"Paris", 48.85, 2.35, "Europe/Paris"},
    {"Reykjavik", 64.14, -21.90, "Atlantic/Reykjavik"},
    {"Tromso", 69.65, 18.96, "Europe/Oslo"},
    {"Longyearbyen", 78.22, 15.65, "Arctic/Longyearbyen"},
    {"Moscow", 55.75, 37.62, "Europe/Moscow"},
    {"Cape Town", -33.93, 18.42, "Africa/Johannesburg"},
    {"Nairobi", -1.28, 36.82, "Africa/Nairobi"},
    {"Tehran", 35.69, 51.42, "Asia/Tehran"},
    {"Kolkata", 22.57, 88.36, "Asia/Kolkata"},
    {"Kathmandu", 27.70, 85.32, "Asia/Kathmandu"},
    {"Shanghai", 31.22, 121.46, "Asia/Shanghai"},
    {"Tokyo", 35.69, 139.69, "Asia/Tokyo"},
    {"Adelaide", -34.93, 138.60, "Australia/Adelaide"},
    {"Sydney", -33.87, 151.21, "Australia/Sydney"},
    {"Lord Howe Island", -31.55, 159.08, "Australia/Lord_Howe"},
    {"Auckland", -36.85, 174.76, "Pacific/Auckland"},
    {"Chatham", -43.95, -176.56, "Pacific/Chatham"},
    {"Apia", -13.83, -171.76, "Pacific/Apia"},
    {"Kiritimati", 1.87, -157.40, "Pacific/Kiritimati"},
    {"the open Atlantic at 0, 0", 0, 0, "Etc/GMT"},
    {"the north pole", 90, 0, "Etc/GMT"},
    {"the south pole", -90, 0, "Antarctica/McMurdo"},
    {"the equator at 180 E", 0, 180, "Pacific/Tarawa"},
    {"the equator at 180 W", 0, -180, "Etc/GMT+12"},
};

TEST(ZoneLookup, FindsTheZoneOfEachPlace) {
    for (const CityZone& c : cityZones) {
        EXPECT_EQ(zoneForCoordinates(c.latitudeDeg, c.longitudeDeg), c.zone) << c.city;
    }
}

TEST(ZoneLookup, PointsOffTheEarthHaveNoZone) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double points[][2] = {{90.000001, 0}, {-90.000001, 0}, {0, 180.000001}, {0, -180.000001},
                                {nan, 0},       {0, nan},        {inf, 0},        {0, -inf}};
    for (const auto& p : points) {
        EXPECT_EQ(zoneForCoordinates(p[0], p[1]), "") << p[0] << ", " << p[1];
    }
}

// Every zone the table can give must open in the installed database, or a
// place would get a zone the program then refuses.
TEST(ZoneLookup, EveryZoneOfTheTableIsInTheInstalledDatabase) {
    for (int i = 0; i < table::zoneCount; ++i) {
        const std::string name = &table::names[table::nameStart[i]];
        EXPECT_NE(systemTimeZone(name), nullptr) << name;
    }
}

// A fine sweep of the whole earth: each walk ends on a zone of the table.
TEST(ZoneLookup, EveryPointOfTheEarthHasAZone) {
    for (double lat = -90; lat <= 90; lat += 0.37) {
        for (double lon = -180; lon <= 180; lon += 0.37) {
            ASSERT_FALSE(zoneForCoordinates(lat, lon).empty()) << lat << ", " << lon;
        }
    }
}

}  // namespace
}  // namespace quorvale::zones
