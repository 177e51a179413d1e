// The station readers: our own file (every line checked, a bad one named)
// and the TCD file through libtcd.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "tides/tides.h"

namespace quorvale::tides {
namespace {

const std::string header = "quorvale tide stations 1\n";
// Tab-separated: the second field is the number that station lines use to refer to this source,
// followed by its name, licence and attribution.
const std::string source = "S\t1\tTICON-4\tCC BY 4.0\tSource: TICON-4, CC BY 4.0\n";
// The mean level is in millimetres (4110 is 4.11 m), amplitudes in tenths of a millimetre (20500
// is 2.05 m) and phases in hundredths of a degree (13850 is 138.5). The 1 before the constants
// picks the source line above.
const std::string brest =
    "T\tticon/brest\tBrest\tFR\t48.38300\t-4.50000\tLAT\t4110\t1\tM2:20500:13850 S2:7400:18000\n";

TEST(StationFile, ReadsAStationWithItsSourceAndConstants) {
    StationLoad load = readStationFile(header + "# a comment\n" + source + brest);
    ASSERT_EQ(load.error, "");
    ASSERT_EQ(load.stations.size(), 1u);
    const TideStation& s = load.stations[0];
    EXPECT_EQ(s.id, "ticon/brest");
    EXPECT_EQ(s.name, "Brest");
    EXPECT_EQ(s.country, "FR");
    EXPECT_DOUBLE_EQ(s.latitudeDeg, 48.383);
    EXPECT_DOUBLE_EQ(s.longitudeDeg, -4.5);
    EXPECT_EQ(s.datum, "LAT");
    EXPECT_DOUBLE_EQ(s.meanLevelM, 4.11);
    EXPECT_EQ(s.source, "TICON-4");
    EXPECT_EQ(s.licence, "CC BY 4.0");
    EXPECT_EQ(s.attribution, "Source: TICON-4, CC BY 4.0");
    // Stations from this format carry no node tables of their own, unlike those of the TCD file,
    // which must have them.
    EXPECT_EQ(s.nodeTables, nullptr);
    ASSERT_EQ(s.constants.size(), 2u);
    EXPECT_EQ(s.constants[0].name, "M2");
    // The line gives no speed, so the reader has to find it from the constituent's name.
    EXPECT_NEAR(s.constants[0].speedDegPerHour, 28.9841042, 1e-6);
    EXPECT_DOUBLE_EQ(s.constants[0].amplitudeM, 2.05);
    EXPECT_DOUBLE_EQ(s.constants[0].phaseLagDeg, 138.5);
    EXPECT_EQ(s.constants[1].name, "S2");
    EXPECT_DOUBLE_EQ(s.constants[1].speedDegPerHour, 30);

    // The same gzip-compressed.
    std::string text = header + source + brest;
    // compressBound allows for the zlib wrapper; the gzip header and trailer are longer, so the 32
    // spare bytes let a single deflate call finish.
    uLongf size = compressBound(uLong(text.size())) + 32;
    std::string packed(size, '\0');
    z_stream z{};
    // 15 is the largest window, and adding 16 makes zlib write a gzip wrapper instead of its own.
    ASSERT_EQ(deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(text.data());
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    // Cut to the bytes really written, or the unused zeros of the buffer would follow the gzip
    // stream.
    packed.resize(z.total_out);
    deflateEnd(&z);
    EXPECT_EQ(readStationFile(packed).stations.size(), 1u);
    // Half a stream must be reported as an error, not taken for a shorter file.
    EXPECT_NE(readStationFile(packed.substr(0, packed.size() / 2)).error, "");
}

TEST(StationFile, ABadLineIsAnErrorNamingIt) {
    struct Case {
        std::string text;
        std::string error;
    };
    // A valid station line up to its constants, so that a case built on it can fail only through
    // the constants it appends.
    const std::string t = "T\tx\tX\tFR\t1\t2\tLAT\t0\t1\t";
    const Case cases[] = {
        {"", "the file is empty"},
        {"quorvale places 1\n", "line 1: not a quorvale tide station file"},
        {header + source + "X\tfoo\n", "line 3: a line is S, T or a comment"},
        {header + "S\t1\tonly\n", "line 2: a source has 5 fields"},
        {header + source + "T\tx\tX\tFR\n", "line 3: a station has 10 fields"},
        {header + source + "T\tx\tX\tFR\t91\t2\tLAT\t0\t1\tM2:1:1\n", "line 3: bad latitude"},
        {header + source + "T\tx\tX\tFR\t1\tnan\tLAT\t0\t1\tM2:1:1\n", "line 3: bad longitude"},
        {header + source + "T\tx\tX\tFR\t1\t2\tLAT\t1e3\t1\tM2:1:1\n", "line 3: bad mean level"},
        {header + source + "T\tx\tX\tFR\t1\t2\tLAT\t0\t2\tM2:1:1\n", "line 3: unknown source"},
        {header + source + t + "XX9:1:1\n", "line 3: unknown constituent"},
        {header + source + t + "M2:-1:1\n", "line 3: bad amplitude"},
        {header + source + t + "M2:1:36000\n", "line 3: bad phase"},
        {header + source + t + "M2:1\n", "line 3: a constant is NAME:AMPLITUDE:PHASE"},
        {header + source + t + "M2:1:1 M2:2:2\n", "line 3: a constituent given twice"},
        {header + source + t + "\n", "line 3: a constant is NAME:AMPLITUDE:PHASE"},
    };
    for (const Case& c : cases) {
        StationLoad load = readStationFile(c.text);
        EXPECT_EQ(load.error, c.error) << c.text;
        // An error comes with no stations, so a caller can't go on with part of a file.
        EXPECT_TRUE(load.stations.empty()) << c.text;
    }
    EXPECT_NE(loadStationFile("/nonexistent/tide_stations.tsv.gz").error, "");
}

TEST(StationFile, TheShippedFileHasStationsWithTheirCreditsAndNoneNonCommercial) {
    StationLoad load = loadStationFile(QUORVALE_TIDE_STATIONS);
    ASSERT_EQ(load.error, "");
    // An exact count, so it has to be updated whenever the shipped file gains or loses a station.
    EXPECT_EQ(load.stations.size(), 1544u);
    for (const TideStation& s : load.stations) {
        EXPECT_FALSE(s.attribution.empty()) << s.id;
        // Creative Commons marks non-commercial licences with NC, as in CC BY-NC, so those two
        // letters anywhere in the licence fail the station.
        EXPECT_EQ(s.licence.find("NC"), std::string::npos) << s.id;
        EXPECT_NE(s.country, "US") << s.id;
        EXPECT_FALSE(s.datum.empty()) << s.id;
        EXPECT_FALSE(s.constants.empty()) << s.id;
    }
}

TEST(TcdStations, NoaasReferenceStationsOfWaterLevelInMetresAboveMllw) {
    StationLoad load = loadTcdStations(QUORVALE_TCD_FILE);
    ASSERT_EQ(load.error, "");
    EXPECT_EQ(load.stations.size(), 1080u);
    // Points into load.stations, so it is good only while load lives unchanged.
    const TideStation* keyWest = nullptr;
    for (const TideStation& s : load.stations) {
        if (s.id == "noaa/8724580") keyWest = &s;
    }
    ASSERT_NE(keyWest, nullptr);
    EXPECT_EQ(keyWest->name, "Key West, Florida");
    EXPECT_EQ(keyWest->country, "US");
    EXPECT_EQ(keyWest->datum, "MLLW");
    // The expected level is 0.89 feet, which is 0.271 m, so a reader that left out the conversion
    // would fail here.
    EXPECT_NEAR(keyWest->meanLevelM, 0.89 * 0.3048, 1e-6);
    EXPECT_NEAR(keyWest->latitudeDeg, 24.5508, 1e-3);
    EXPECT_EQ(keyWest->licence, "public domain");
    EXPECT_NE(keyWest->attribution.find("NOAA"), std::string::npos);
    ASSERT_NE(keyWest->nodeTables, nullptr);
    // The tables have to reach back to 1970, where Unix time begins.
    EXPECT_LE(keyWest->nodeTables->firstYear, 1970);
    // Without this flag the test would pass with no M2 at all, since the checks in the loop would
    // never run.
    bool m2 = false;
    for (const HarmonicConstant& c : keyWest->constants) {
        if (c.name == "M2") {
            m2 = true;
            EXPECT_NEAR(c.speedDegPerHour, 28.9841042, 1e-6);
            EXPECT_GT(c.amplitudeM, 0.1);
            EXPECT_LT(c.amplitudeM, 0.3);
        }
    }
    EXPECT_TRUE(m2);
}

// libtcd keeps its open database in global state, so a failed load must also leave the library
// able to open the next file. That is why the test ends with a good one.
TEST(TcdStations, AFileThatIsNotOneIsAnError) {
    EXPECT_NE(loadTcdStations("/nonexistent.tcd").error, "");
    std::string path = ::testing::TempDir() + "not_a_tcd_file.tcd";
    std::ifstream real(QUORVALE_TCD_FILE, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string whole((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
    std::string noCountries = whole;
    // The replacement has the same 14 characters, so everything after it stays at its byte offset
    // and only the key is broken. Should the header no longer hold this text, find returns npos
    // and replace throws, so the case can't quietly turn into a good file.
    noCountries.replace(noCountries.find("[COUNTRIES] = "), 14, "[COUNTRIEZ] = ");
    std::string wideBits = whole;
    // Again the same length, this time with the key intact and only its value out of range.
    wideBits.replace(wideBits.find("[SPEED BITS] = 31"), 17, "[SPEED BITS] = 99");
    for (std::string text :
         {std::string(), std::string("[VERSION] = nothing else\n"), std::string("garbage\n"),
          whole.substr(0, whole.size() / 2), noCountries, wideBits}) {
        // The temporary stream is closed at the end of this statement, so the whole text is on
        // disk before the loader opens it. Opening it also truncates what the previous case wrote.
        std::ofstream(path, std::ios::binary) << text;
        StationLoad load = loadTcdStations(path);
        EXPECT_NE(load.error, "") << text.substr(0, 40);
        EXPECT_TRUE(load.stations.empty());
    }
    std::remove(path.c_str());
    // A good file still reads after a bad one.
    EXPECT_EQ(loadTcdStations(QUORVALE_TCD_FILE).error, "");
}

}  // namespace
}  // namespace quorvale::tides
