/*
 * Checks how the world places text is read, plain or gzipped, and how the program finds the index
 * made from it. Small inputs are put together from a shared header and one good record, then
 * compressed, cut or altered, and the reason given for each refusal is compared. Further tests
 * cover the size bounds, the messages for files that cannot be loaded, and the agreement between
 * the committed text and the built index.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <string>

#include "places/places.h"
#include "places/shipped_gazetteer.h"
#include "support/temp_dir.h"

namespace quorvale::places {
namespace {

const std::string header = "quorvale world places 2\n# a comment\n";
// All nine fields are filled, the last with two other names parted by '|'.
const std::string chicago =
    "P\tChicago\tIL\tUS\t41.85003\t-87.65005\t2720546\tAmerica/Chicago\tChi-town|Chicago IL\n";

std::string gzip(const std::string& text) {
    z_stream stream{};
    // 15 is the largest window; adding 16 makes zlib write a gzip header and trailer in place of
    // its own.
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound gives the worst case for this input, so the single Z_FINISH call below can end
    // the stream without a second buffer.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    // The cast is for zlib's pointer type; deflate reads the input and does not write to it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Drops the unused tail of the buffer, which would otherwise count as bytes after the
    // compressed data.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// The header, then the byte c n times, gzipped without holding it all.
std::string gzipRepeated(char c, std::size_t n) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 1, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out;
    std::string chunk = header;
    char buffer[1 << 16];
    // No condition here: the exit is at the end of the body, so that even n = 0 writes the header
    // and finishes the stream.
    for (std::size_t left = n;;) {
        // At most 1 MB is added per round, so 129 MB takes 129 rounds; the header goes out with
        // the first.
        const std::size_t take = std::min<std::size_t>(left, 1u << 20);
        chunk.append(take, c);
        left -= take;
        stream.next_in = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_in = static_cast<uInt>(chunk.size());
        // Z_FINISH may come with the last piece only, as the stream takes no more input after it.
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int status;
        // A full output buffer can mean that more is waiting, so deflate is called again until it
        // leaves room. Only then is the whole chunk consumed and free to be cleared.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        chunk.clear();
        if (left == 0) {
            EXPECT_EQ(status, Z_STREAM_END);
            break;
        }
    }
    deflateEnd(&stream);
    return out;
}

TEST(GazetteerFile, ReadsEveryKindOfRecordPlainOrCompressed) {
    // US is named twice on purpose: the lookup below must give the first name, "United States". BR
    // has neither a country nor a region record, so both of its names come back empty.
    const std::string text = header + "C\tUS\tUnited States\nC\tUS\tUSA\nR\tUS\tIL\tIllinois\n" +
                             chicago + "P\tSão Paulo\t27\tBR\t-23.5475\t-46.63611\t10021295\t" +
                             "America/Sao_Paulo\t";  // the last line without its line end
    for (const std::string& bytes : {text, gzip(text)}) {
        std::string whyNot;
        const std::optional<PlaceList> list = readPlaceList(bytes, whyNot);
        ASSERT_TRUE(list) << whyNot;
        ASSERT_EQ(list->places.size(), 2u);
        EXPECT_EQ(list->places[0].otherNames, (std::vector<std::string>{"Chi-town", "Chicago IL"}));
        const WorldPlace& p = list->places[1];
        // The record ends in a tab, so the ninth field is there but empty, which means no other
        // names and not a missing field.
        EXPECT_TRUE(p.otherNames.empty());
        const Gazetteer g = gazetteerOf(*list);
        EXPECT_EQ(p.name, "São Paulo");
        EXPECT_EQ(p.region, "27");
        EXPECT_EQ(p.country, "BR");
        EXPECT_EQ(p.latitudeDeg, -23.5475);
        EXPECT_EQ(p.longitudeDeg, -46.63611);
        EXPECT_EQ(p.population, 10021295);
        EXPECT_EQ(p.zone, "America/Sao_Paulo");
        EXPECT_EQ(countryName(g, "US"), "United States");
        EXPECT_EQ(countryName(g, "BR"), "");
        EXPECT_EQ(regionName(g, list->places[0]), "Illinois");
        EXPECT_EQ(regionName(g, p), "");
    }
}

// Works on its own copy and changes the lowest bit of one byte, leaving the length as it was.
std::string flipped(std::string bytes, std::size_t at) {
    bytes[at] = static_cast<char>(bytes[at] ^ 1);
    return bytes;
}

TEST(GazetteerFile, RefusesADamagedFileAndSaysWhere) {
    // A gzip file ends in a 4-byte check sum and a 4-byte length. Cutting 4 bytes thus removes
    // just the length, and the byte at size - 8 is the first of the check sum. The header made
    // here is 10 bytes long, so 0xff bytes put after it are read as a block of the reserved type.
    const std::string good = gzip(header + chicago);
    const struct {
        std::string bytes;
        std::string reason;
    } cases[] = {
        {"", "it is empty"},
        {"quorvale world places 1\n" + chicago, "not a world places file"},
        {"\xef\xbb\xbfquorvale world places 2\n" + chicago, "not a world places file"},
        {header, "holds no places"},
        {header + "\n" + chicago, "line 3: empty line"},
        {header + "X\tChicago\n", "line 3: unknown kind"},
        {header + "P\tChicago\tIL\tUS\t41.8\t-87.6\t2720546\tAmerica/Chicago\n",
         "line 3: a place needs 9 fields, not 8"},
        {header + "P\tChicago\tIL\tUS\t41.8\t-87.6\t2720546\tAmerica/Chicago\tx\ty\n",
         "a place needs 9 fields, not 10"},
        {header + "P\tChicago\tIL\tUS\t41.8\t-87.6\t1\tAmerica/Chicago\tChi||Town\n",
         "bad other name"},
        {header + "P\tChicago\tIL\tUS\t41.8\t-87.6\t1\tAmerica/Chicago\tChi\x01\n",
         "bad other name"},
        {header + "P\t\tIL\tUS\t41.8\t-87.6\t1\tAmerica/Chicago\t\n", "bad place name"},
        {header + "P\tChi\xff\tIL\tUS\t41.8\t-87.6\t1\tAmerica/Chicago\t\n", "bad place name"},
        {header + "P\tChi\x01\tIL\tUS\t41.8\t-87.6\t1\tAmerica/Chicago\t\n", "bad place name"},
        {header + "P\tChicago\tI L\tUS\t41.8\t-87.6\t1\tAmerica/Chicago\t\n", "bad region code"},
        {header + "P\tChicago\tIL\tus\t41.8\t-87.6\t1\tAmerica/Chicago\t\n", "bad country code"},
        {header + "P\tChicago\tIL\tUSA\t41.8\t-87.6\t1\tAmerica/Chicago\t\n", "bad country code"},
        {header + "P\tChicago\tIL\tUS\t91\t-87.6\t1\tAmerica/Chicago\t\n", "bad latitude"},
        {header + "P\tChicago\tIL\tUS\tnan\t-87.6\t1\tAmerica/Chicago\t\n", "bad latitude"},
        {header + "P\tChicago\tIL\tUS\t41.8x\t-87.6\t1\tAmerica/Chicago\t\n", "bad latitude"},
        {header + "P\tChicago\tIL\tUS\t\t-87.6\t1\tAmerica/Chicago\t\n", "bad latitude"},
        {header + "P\tChicago\tIL\tUS\t41.8\t-180.5\t1\tAmerica/Chicago\t\n", "bad longitude"},
        {header + "P\tChicago\tIL\tUS\t41.8\t-87.6\t-1\tAmerica/Chicago\t\n", "bad population"},
        {header + "P\tChicago\tIL\tUS\t41.8\t-87.6\t99999999999999999999\tAmerica/Chicago\t\n",
         "bad population"},
        {header + "P\tChicago\tIL\tUS\t41.8\t-87.6\t1\t../../etc/passwd\t\n", "bad time zone"},
        {header + "P\tChicago\tIL\tUS\t41.8\t-87.6\t1\tAmerica/Chicago\r\t\n", "bad time zone"},
        {header + "C\tUS\n" + chicago, "a country needs 3 fields"},
        {header + "R\tUS\t\tIllinois\n" + chicago, "bad region code"},
        {good.substr(0, good.size() / 2), "ends early"},
        {good.substr(0, good.size() - 4), "ends early"},  // the length at the end is missing
        {good + "x", "bytes after the compressed data"},
        {good.substr(0, 10) + std::string(40, '\xff'), "damaged (invalid block type)"},
        {flipped(good, good.size() - 8), "damaged (incorrect data check)"},
    };
    // The reason is fresh for each row, so a text left by an earlier refusal cannot satisfy a
    // later one. It is looked for as a part of the message, which lets rows leave out the line
    // number.
    for (const auto& c : cases) {
        std::string whyNot;
        EXPECT_FALSE(readPlaceList(c.bytes, whyNot)) << c.reason;
        EXPECT_NE(whyNot.find(c.reason), std::string::npos) << whyNot;
    }
}

TEST(GazetteerFile, RefusesFilesFarLargerThanTheShippedOne) {
    std::string whyNot;
    // A file past the bound is not read at all.
    EXPECT_FALSE(readPlaceList(std::string(33u << 20, 'P'), whyNot));
    EXPECT_NE(whyNot.find("larger than 32 MB"), std::string::npos) << whyNot;
    // A small file that would decompress past the text bound stops there.
    const std::string bomb = gzipRepeated('#', 129u << 20);
    // Shows that the compressed bytes stay far below the 32 MB bound on the file, so that check
    // cannot be the one that refuses it.
    EXPECT_LT(bomb.size(), 1u << 20);
    EXPECT_FALSE(readPlaceList(bomb, whyNot));
    EXPECT_NE(whyNot.find("decompresses to more than 128 MB"), std::string::npos) << whyNot;
}

TEST(GazetteerFile, LoadSaysWhichFileCannotBeRead) {
    testing::TempDir dir;
    std::string whyNot;
    EXPECT_FALSE(loadPlaceList(dir.file("none.tsv.gz"), whyNot));
    EXPECT_EQ(whyNot, "cannot open " + dir.file("none.tsv.gz") + ": No such file or directory");
    EXPECT_FALSE(loadPlaceList(dir.path(), whyNot));
    // rfind from position 0 tests for a beginning; the system's own reason may follow. A directory
    // is reported as a failed read, unlike the missing file above, which fails to open.
    EXPECT_EQ(whyNot.rfind("cannot read " + dir.path(), 0), 0u) << whyNot;
    dir.write("bad.tsv", header + "P\tChicago\n");
    EXPECT_FALSE(loadPlaceList(dir.file("bad.tsv"), whyNot));
    // The path is put in front of the reader's message, which by itself knows only the line.
    EXPECT_EQ(whyNot, dir.file("bad.tsv") + ": line 3: a place needs 9 fields, not 2");
    // This device never comes to an end, so the load can return only by stopping at its bound
    // while reading.
    EXPECT_FALSE(loadPlaceList("/dev/zero", whyNot));
    EXPECT_NE(whyNot.find("larger than"), std::string::npos) << whyNot;
}

TEST(GazetteerFile, TheCommittedFileAndItsIndexBesideTheBuiltProgram) {
    std::string whyNot;
    const std::optional<PlaceList> list = loadPlaceList(QUORVALE_PLACES_FILE, whyNot);
    ASSERT_TRUE(list) << whyNot;
    // A floor rather than an exact count, so the data can be renewed without a change here.
    EXPECT_GT(list->places.size(), 190000u);
    const std::optional<Gazetteer> g =
        mapGazetteer(gazetteerPlaces(QUORVALE_BINARY_DIR "/quorvale").front(), whyNot);
    ASSERT_TRUE(g) << whyNot;
    // The index is mapped from the build directory and the list is read from the committed file;
    // an index made from other data would most likely differ in its count.
    EXPECT_EQ(g->placeCount, list->places.size());
    EXPECT_EQ(countryName(*g, "FR"), "France");
}

TEST(GazetteerFile, LookedForBesideTheProgramThenInTheInstall) {
    const std::vector<std::string> places = gazetteerPlaces("/opt/q/bin/quorvale");
    // The order matters: the tests that map the built index take the front entry, the one beside
    // the program. The second replaces the program's bin directory with share/quorvale.
    ASSERT_EQ(places.size(), 2u);
    EXPECT_EQ(places[0], "/opt/q/bin/world_places.idx");
    EXPECT_EQ(places[1], "/opt/q/share/quorvale/world_places.idx");
}

}  // namespace
}  // namespace quorvale::places
