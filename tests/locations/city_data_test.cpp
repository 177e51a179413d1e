#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "core/number_text.h"
#include "locations/shipped_city_file.h"
#include "platform/failure.h"

namespace quorvale {
namespace {

TEST(CityData, EmbeddedCopyIsTheShippedFile) {
    std::ifstream file(QUORVALE_SOURCE_DIR "/data/CITY_LOC.DAT", std::ios::binary);
    ASSERT_TRUE(file);
    const std::string shipped{std::istreambuf_iterator<char>(file),
                              std::istreambuf_iterator<char>()};
    EXPECT_EQ(shippedCityFile(), shipped);
}

TEST(CityData, LinesEndWithCarriageReturnAndLineFeed) {
    const std::string_view bytes = shippedCityFile();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r') {
            EXPECT_EQ(bytes[i + 1], '\n') << i;
        }
        if (bytes[i] == '\n') {
            EXPECT_EQ(bytes[i - 1], '\r') << i;
        }
        EXPECT_NE(bytes[i], '\x1A') << i;  // Ctrl+Z would end the reading
    }
}

// The time zone the program picks from a longitude, with the hours behind UT.
int zoneOf(float longitude) {
    if (longitude >= -90 && longitude < -65) return 5;
    if (longitude >= -105 && longitude < -90) return 6;
    if (longitude >= -120 && longitude < -105) return 7;
    if (longitude >= -135 && longitude < -120) return 8;
    return 0;
}

// Read as the city list reads it: 76 records of a name line and two numbers,
// every one a city the location editor would accept, in one of the four zones.
TEST(CityData, SeventySixCitiesInsideTheContinentalRanges) {
    TextFileReader reader{std::string(shippedCityFile())};
    std::map<int, int> citiesInZone;
    for (int i = 1; i <= 76; ++i) {
        const std::string name = readLineField(reader);
        const float latitude = readNumberField(reader);
        const float longitude = readNumberField(reader);
        SCOPED_TRACE(std::to_string(i) + " " + name);
        // "City, ST", short enough for the list's left column.
        ASSERT_GE(name.size(), 5u);
        EXPECT_LE(name.size(), 26u);
        EXPECT_NE(name.front(), ' ');
        EXPECT_EQ(name.substr(name.size() - 4, 2), ", ");
        EXPECT_GE(latitude, 20);
        EXPECT_LE(latitude, 50);
        EXPECT_GE(std::fabs(longitude), 60);
        EXPECT_LE(std::fabs(longitude), 125);
        EXPECT_LT(longitude, 0);
        // Two decimals.
        EXPECT_NEAR(latitude * 100, std::round(latitude * 100), 1e-3);
        EXPECT_NEAR(longitude * 100, std::round(longitude * 100), 1e-3);
        ++citiesInZone[zoneOf(longitude)];
    }
    EXPECT_EQ(reader.pos, reader.bytes.size()) << "more than 76 records";
    EXPECT_THROW(readLineField(reader), PlatformFailure);
    EXPECT_EQ(citiesInZone.count(0), 0u);
    for (int zone = 5; zone <= 8; ++zone) EXPECT_GE(citiesInZone[zone], 10) << zone;
}

}  // namespace
}  // namespace quorvale
