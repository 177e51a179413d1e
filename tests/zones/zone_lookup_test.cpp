#include "zones/zone_lookup.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "zones/system_zones.h"
#include "zones/zone_boundaries.h"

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
// of the grid.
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
    {"Kiritimati", 1.87, -157.40, "Pacific/Kiritimati"},
    {"the north pole", 90, 0, "Etc/GMT"},
    {"the south pole", -90, 0, "Antarctica/McMurdo"},
};

// Islands a few kilometres across beside a neighbour a day apart, and places
// within kilometres of a border whose two sides keep other clocks.
constexpr CityZone borderZones[] = {
    {"Pago Pago", -14.28, -170.70, "Pacific/Pago_Pago"},
    {"Leone, western Tutuila", -14.34, -170.78, "Pacific/Pago_Pago"},
    {"Cape Taputapu, western Tutuila", -14.32, -170.83, "Pacific/Pago_Pago"},
    {"Apia", -13.83, -171.76, "Pacific/Apia"},
    {"Fakaofo, Tokelau", -9.38, -171.25, "Pacific/Fakaofo"},
    {"Nuku'alofa", -21.14, -175.20, "Pacific/Tongatapu"},
    {"Suva", -18.14, 178.44, "Pacific/Fiji"},
    {"Kykotsmovi, Hopi land in the Navajo Nation", 35.87, -110.62, "America/Phoenix"},
    {"Tuba City, Navajo Nation", 36.13, -111.24, "America/Denver"},
    {"Window Rock, Navajo Nation", 35.68, -109.05, "America/Denver"},
    {"Tawang", 27.59, 91.86, "Asia/Kolkata"},
    {"Thimphu", 27.47, 89.64, "Asia/Thimphu"},
    {"Birgunj, Nepal", 27.01, 84.88, "Asia/Kathmandu"},
    {"Raxaul, India, 4 km south", 26.98, 84.85, "Asia/Kolkata"},
    {"Evansville", 37.97, -87.57, "America/Chicago"},
    {"Gary", 41.59, -87.35, "America/Chicago"},
    {"Elvas, Portugal", 38.88, -7.16, "Europe/Lisbon"},
    {"Badajoz, Spain, 17 km east", 38.88, -6.97, "Europe/Madrid"},
    {"Uralsk", 51.23, 51.37, "Asia/Oral"},
    {"Rio Branco", -9.97, -67.81, "America/Rio_Branco"},
    {"Tabatinga, Brazil", -4.25, -69.94, "America/Manaus"},
    {"Leticia, Colombia, 4 km north", -4.21, -69.94, "America/Bogota"},
    {"Lloydminster", 53.28, -110.00, "America/Edmonton"},
    {"Broken Hill", -31.95, 141.45, "Australia/Broken_Hill"},
    {"Eucla", -31.68, 128.88, "Australia/Eucla"},
    {"Khovd", 48.01, 91.64, "Asia/Hovd"},
    {"Cancun", 21.16, -86.85, "America/Cancun"},
    {"Ciudad Juarez", 31.69, -106.42, "America/Ciudad_Juarez"},
    {"Khandyga", 62.65, 135.56, "Asia/Khandyga"},
    {"Puerto Williams, Chile", -54.93, -67.61, "America/Punta_Arenas"},
    {"Ushuaia, Argentina", -54.80, -68.30, "America/Argentina/Ushuaia"},
};

// Zones that have kept the same clocks since 1970 but not before: each keeps
// its own name, so that dates before 1970 are on the clock of their day.
constexpr CityZone zonesApartBefore1970[] = {
    {"Aden (Riyadh's clock since 1959)", 12.78, 45.03, "Asia/Aden"},
    {"Stockholm (Berlin's clock since 1980)", 59.33, 18.07, "Europe/Stockholm"},
    {"Vincennes", 38.68, -87.53, "America/Indiana/Vincennes"},
    {"Tell City", 37.95, -86.77, "America/Indiana/Tell_City"},
    {"Saratov", 51.53, 46.03, "Europe/Saratov"},
    {"Volgograd", 48.71, 44.51, "Europe/Volgograd"},
};

// Where the boundaries give a point two zones, the smaller region's wins.
constexpr CityZone sharedAreas[] = {
    {"Kashgar: Asia/Urumqi within Asia/Shanghai", 39.47, 75.99, "Asia/Urumqi"},
    {"Sukhumi: Asia/Tbilisi and Europe/Moscow", 43.00, 41.02, "Asia/Tbilisi"},
};

// Territorial waters are the coast's zone; beyond them the nautical zones of
// 15 degrees, the eastern one on a band's edge and the western at 180.
constexpr CityZone seaZones[] = {
    {"10 km off Nantucket", 41.18, -69.95, "America/New_York"},
    {"the open Atlantic", 30, -40, "Etc/GMT+3"},
    {"the open Atlantic at 0, 0", 0, 0, "Etc/GMT"},
    {"the South Atlantic on 7.5 E", -45, 7.5, "Etc/GMT-1"},
    {"the South Atlantic on 7.5 W", -45, -7.5, "Etc/GMT"},
    {"near the date line, east side", 10, 179.9, "Etc/GMT-12"},
    {"the equator at 180 E", 0, 180, "Etc/GMT+12"},
    {"the equator at 180 W", 0, -180, "Etc/GMT+12"},
};

void expectZones(const CityZone* begin, const CityZone* end) {
    for (const CityZone* c = begin; c != end; ++c) {
        EXPECT_EQ(zoneForCoordinates(c->latitudeDeg, c->longitudeDeg), c->zone) << c->city;
    }
}

TEST(ZoneLookup, FindsTheZoneOfEachPlace) {
    expectZones(std::begin(cityZones), std::end(cityZones));
}

TEST(ZoneLookup, PlacesNearABorderGetTheirOwnSide) {
    expectZones(std::begin(borderZones), std::end(borderZones));
}

TEST(ZoneLookup, ZonesAlikeSince1970StayApart) {
    expectZones(std::begin(zonesApartBefore1970), std::end(zonesApartBefore1970));
}

TEST(ZoneLookup, APointInTwoZonesGetsTheSmallerRegions) {
    expectZones(std::begin(sharedAreas), std::end(sharedAreas));
}

TEST(ZoneLookup, TheSeaHasTheCoastsZoneThenTheNauticalOnes) {
    expectZones(std::begin(seaZones), std::end(seaZones));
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
    for (const std::string_view name : boundaries::table().zoneNames) {
        EXPECT_NE(systemTimeZone(name), nullptr) << name;
    }
}

void putNumber(std::string& out, std::uint64_t n) {
    for (; n >= 0x80; n >>= 7) out += static_cast<char>((n & 0x7F) | 0x80);
    out += static_cast<char>(n);
}

void putU32(std::string& out, std::uint32_t n) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((n >> (8 * i)) & 0xFF);
}

std::string numbers(std::initializer_list<std::uint64_t> values) {
    std::string out;
    for (const std::uint64_t v : values) putNumber(out, v);
    return out;
}

// A packed cell: its length (wrong by lengthError), then the zlib stream of
// its bytes.
std::string packedCell(const std::string& bytes, std::int64_t lengthError = 0) {
    std::string out;
    putNumber(out,
              static_cast<std::uint64_t>(static_cast<std::int64_t>(bytes.size()) + lengthError));
    uLongf size = compressBound(bytes.size());
    std::string stream(size, '\0');
    compress(reinterpret_cast<Bytef*>(stream.data()), &size,
             reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    return out + stream.substr(0, size);
}

// A table of the one zone "Etc/UTC", all sea but for the south-west cell,
// which is packed cell 0, and the cell east of it, which is eastPiece.
std::string tableOf(const std::string& cell, std::uint32_t eastPiece = 1u << 30) {
    std::string out = "QVZ2";
    putU32(out, 1);
    putU32(out, 1);
    putU32(out, 8);
    putU32(out, 0);
    putU32(out, eastPiece);
    for (int i = 2; i < 360 * 180; ++i) putU32(out, 1u << 30);
    putU32(out, 0);
    putU32(out, static_cast<std::uint32_t>(cell.size()));
    out += '\x07';
    out += "Etc/UTC";
    return out + cell;
}

// Two vertices and a mixed piece of zone 0, inside at its reference point,
// with the one edge between them.
const std::string goodCell = numbers({2, 0, 0, 20, 20, 3, 1, 0, 1, 1, 0, 1, 1});

// A table cut short or damaged is refused, never read past its end.
TEST(ZoneLookup, ADamagedTableIsRefused) {
    const std::string_view builtIn = boundaries::packedTable();
    EXPECT_THROW(boundaries::openTable(builtIn.substr(0, builtIn.size() / 2)), std::runtime_error);
    EXPECT_THROW(boundaries::openTable(builtIn.substr(0, 1000)), std::runtime_error);
    EXPECT_THROW(boundaries::openTable("not a table"), std::runtime_error);
    std::string longer(builtIn);
    longer += '\0';
    EXPECT_THROW(boundaries::openTable(longer), std::runtime_error);
}

TEST(ZoneLookup, ADamagedCellIsRefused) {
    const struct {
        const char* what;
        std::string cell;
        bool good;
    } cases[] = {
        {"a good cell", packedCell(goodCell), true},
        {"a stated length too long", packedCell(goodCell, 1), false},
        {"a stated length too short", packedCell(goodCell, -1), false},
        {"a huge stated length", packedCell(goodCell, std::int64_t{1} << 40), false},
        {"no stream", numbers({13}), false},
        {"bytes cut short", packedCell(goodCell.substr(0, goodCell.size() - 1)), false},
        {"bytes left over", packedCell(goodCell + '\0'), false},
        {"a run beyond the vertices",
         packedCell(numbers({2, 0, 0, 20, 20, 3, 1, 0, 1, 1, 0, 2, 1})), false},
        {"a zone beyond the list", packedCell(numbers({2, 0, 0, 20, 20, 3, 1, 1, 1, 1, 0, 1, 1})),
         false},
        {"a mask beyond the piece's zones",
         packedCell(numbers({2, 0, 0, 20, 20, 3, 1, 0, 2, 1, 0, 1, 1})), false},
        {"a vertex off the earth",
         packedCell(numbers({2, 36000002, 0, 20, 20, 3, 1, 0, 1, 1, 0, 1, 1})), false},
        {"a step past any number",
         packedCell(numbers({2, 36000000, 0, ~std::uint64_t{0} - 1, 0, 3, 1, 0, 1, 1, 0, 1, 1})),
         false},
        {"a run of edges that wraps round",
         packedCell(numbers({2, 0, 0, 20, 20, 3, 1, 0, 1, 1, 2, ~std::uint64_t{0}, 1})), false},
        {"an unknown kind of piece", packedCell(numbers({0, 4})), false},
        {"pieces split without end", packedCell(std::string(64, '\0')), false},
    };
    for (const auto& c : cases) {
        const std::string bytes = tableOf(c.cell);
        const boundaries::Table t = boundaries::openTable(bytes);
        if (c.good) {
            EXPECT_EQ(boundaries::cellPieces(t, 0).vertices.size(), 2u) << c.what;
        } else {
            EXPECT_THROW(boundaries::cellPieces(t, 0), std::runtime_error) << c.what;
        }
    }
    std::string flipped = packedCell(goodCell);
    flipped[flipped.size() - 3] ^= 0x10;
    const std::string flippedTable = tableOf(flipped);
    EXPECT_THROW(boundaries::unpackCell(boundaries::openTable(flippedTable), 0),
                 std::runtime_error);
    const std::string goodTable = tableOf(packedCell(goodCell));
    EXPECT_THROW(boundaries::cellPieces(boundaries::openTable(goodTable), 1), std::runtime_error);
}

TEST(ZoneLookup, AGridPieceBeyondTheTableIsRefused) {
    const std::string cell = packedCell(goodCell);
    const std::uint32_t pieces[] = {1, (2u << 30) | 1, 3u << 30};
    for (const std::uint32_t piece : pieces) {
        const std::string bytes = tableOf(cell, piece);
        const boundaries::Table t = boundaries::openTable(bytes);
        EXPECT_NO_THROW(boundaries::gridPiece(t, 0, 0));
        EXPECT_THROW(boundaries::gridPiece(t, 0, 1), std::runtime_error) << piece;
    }
}

// Threads that meet on cells not yet unpacked all get the one copy kept.
TEST(ZoneLookup, CellsUnpackedByThreadsAtOnceAreKeptOnce) {
    const boundaries::Table t = boundaries::openTable(boundaries::packedTable());
    std::vector<std::vector<const boundaries::CellPieces*>> seen(4);
    std::vector<std::thread> threads;
    for (auto& s : seen) {
        threads.emplace_back([&t, &s] {
            for (std::uint32_t c = 0; c < t.cellCount; c += 8) {
                s.push_back(&boundaries::cellPieces(t, c));
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (const auto& s : seen) EXPECT_EQ(s, seen[0]);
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
