/*
 * Takes a small PlaceList through its indexed form and back: indexBytes writes it, openGazetteer
 * reads it from memory, mapGazetteer from a file, and gazetteerOf goes straight from list to
 * gazetteer. The tests cover places read back by number, input refused with a reason in whyNot,
 * and look-ups in an index with one byte damaged. The damage test relies on the layout, a 32-byte
 * header and a grid of four-byte cell starts, and must change along with it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "places/places.h"
#include "support/temp_dir.h"

namespace quorvale::places {
namespace {

// Chicago has a country name, a region name and an alias, which the look-up of "chi-town,
// illinois" needs. São Paulo has codes without a country or region entry, no alias, a name beyond
// ASCII and southern coordinates, so both signs of latitude are stored.
PlaceList twoPlaces() {
    PlaceList list;
    list.countries.push_back({"", "US", "United States"});
    list.regions.push_back({"US", "IL", "Illinois"});
    list.places.push_back(
        {"Chicago", "IL", "US", 41.85003, -87.65005, 2720546, "America/Chicago", {"Chi-town"}});
    list.places.push_back(
        {"São Paulo", "27", "BR", -23.5475, -46.63611, 10021295, "America/Sao_Paulo", {}});
    return list;
}

TEST(PlaceIndex, HoldsEveryPlaceAsTheListHasIt) {
    const PlaceList list = twoPlaces();
    const Gazetteer g = gazetteerOf(list);
    ASSERT_EQ(g.placeCount, 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        const std::optional<WorldPlace> p = placeAt(g, i);
        ASSERT_TRUE(p);
        const WorldPlace& want = list.places[i];
        EXPECT_EQ(p->name, want.name);
        EXPECT_EQ(p->region, want.region);
        EXPECT_EQ(p->country, want.country);
        EXPECT_EQ(p->zone, want.zone);
        EXPECT_EQ(p->population, want.population);
        EXPECT_NEAR(p->latitudeDeg, want.latitudeDeg, 1e-9);
        EXPECT_NEAR(p->longitudeDeg, want.longitudeDeg, 1e-9);
    }
    // The numbers run from 0 to placeCount - 1; the first one past them gives no place.
    EXPECT_FALSE(placeAt(g, 2));
}

// Each case fails at a different depth: no header, another first line, a header cut off at 20 of
// its 32 bytes, then a whole header whose size disagrees with the bytes by one either way. The
// last is well formed but empty: openGazetteer refuses it, although gazetteerOf accepts the same
// empty list.
TEST(PlaceIndex, RefusesBytesThatAreNotAWholeIndex) {
    const std::string good = indexBytes(twoPlaces());
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"", "not an indexed world places file"},
        {"quorvale world places 2\n", "not an indexed world places file"},
        {good.substr(0, 20), "not an indexed world places file"},
        {good.substr(0, good.size() - 1), "is not what its header says"},
        {good + "x", "is not what its header says"},
        {indexBytes(PlaceList{}), "holds no places"},
    };
    // A list without places makes an index that finds nothing.
    const Gazetteer empty = gazetteerOf(PlaceList{});
    EXPECT_TRUE(findPlaces(empty, "Chicago").fits.empty());
    EXPECT_TRUE(nearestPlaces(empty, 41, -87, 1).empty());
    for (const auto& c : cases) {
        std::string whyNot;
        EXPECT_FALSE(openGazetteer(c.bytes, whyNot)) << c.reason;
        EXPECT_NE(whyNot.find(c.reason), std::string::npos) << whyNot;
    }
}

TEST(PlaceIndex, DamageInsideGivesNoPlaceOutOfRangeAndNoCrash) {
    const std::string good = indexBytes(twoPlaces());
    std::string whyNot;
    const std::optional<Gazetteer> layout = openGazetteer(good, whyNot);
    ASSERT_TRUE(layout) << whyNot;
    // Every byte after the header in turn set to 0xFF (of the grid's quarter
    // megabyte of cell starts, the two places' cells and a spread of others):
    // each look-up still ends, and what it gives holds a name, a country and
    // coordinates in range.
    std::vector<std::size_t> damaged;
    for (std::size_t at = 32; at < good.size(); ++at) {
        const bool grid = at >= layout->gridAt && at < layout->cellPlacesAt;
        // Keeps four neighbouring bytes out of each 16381 in the grid, about 64 in all. As 16381
        // is one more than a multiple of four, each group begins one byte further into a four-byte
        // entry than the last.
        if (!grid || (at - layout->gridAt) % 16381 < 4) damaged.push_back(at);
    }
    for (const WorldPlace& p : twoPlaces().places) {
        // One-degree cells, 360 to a row, counted from the south pole and the 180th meridian.
        // Chicago at 41.85, -87.65 is in row 131, column 92, so cell 47252, whose entry begins
        // 189008 bytes into the grid. The eight bytes cover that cell's start and the next one.
        const auto row = static_cast<std::size_t>(std::floor(p.latitudeDeg + 90));
        const auto column = static_cast<std::size_t>(std::floor(p.longitudeDeg + 180));
        for (std::size_t k = 0; k < 8; ++k)
            damaged.push_back(layout->gridAt + 4 * (row * 360 + column) + k);
    }
    for (const std::size_t at : damaged) {
        // A fresh copy each time, so that one byte at most differs from the good index.
        std::string bytes = good;
        bytes[at] = '\xff';
        const std::optional<Gazetteer> g = openGazetteer(bytes, whyNot);
        // Damage past the header does not stop the index from opening, so the look-ups themselves
        // have to cope with it. They may find nothing; only what they do return is checked.
        ASSERT_TRUE(g) << at;
        std::vector<WorldPlace> seen = findPlaces(*g, "Chicago").fits;
        for (const WorldPlace& p : findPlaces(*g, "S").beginning) seen.push_back(p);
        for (const NearPlace& n : nearestPlaces(*g, 41, -87, 1)) seen.push_back(n.place);
        for (const WorldPlace& p : seen) {
            EXPECT_FALSE(p.name.empty()) << at;
            EXPECT_EQ(p.country.size(), 2u) << at;
            EXPECT_LE(std::fabs(p.latitudeDeg), 90) << at;
            EXPECT_LE(std::fabs(p.longitudeDeg), 180) << at;
        }
    }
}

TEST(PlaceIndex, MapsAFileAndSaysWhichCannotBe) {
    testing::TempDir dir;
    dir.write("good.idx", indexBytes(twoPlaces()));
    std::string whyNot;
    const std::optional<Gazetteer> g = mapGazetteer(dir.file("good.idx"), whyNot);
    ASSERT_TRUE(g) << whyNot;
    // Finds the place by alias and full region name in lower case, yet gives back its listed name.
    // Using at(0) makes an empty result fail the test with an exception instead of reading past
    // the end.
    EXPECT_EQ(findPlaces(*g, "chi-town, illinois").fits.at(0).name, "Chicago");
    EXPECT_FALSE(mapGazetteer(dir.file("none.idx"), whyNot));
    EXPECT_EQ(whyNot, "cannot open " + dir.file("none.idx") + ": No such file or directory");
    // A directory gets a different message from a file too short to be an index, and both differ
    // from the system's own words for a missing file.
    EXPECT_FALSE(mapGazetteer(dir.path(), whyNot));
    EXPECT_EQ(whyNot, dir.path() + ": it is not a world places file");
    dir.write("short.idx", "QVPLACE1");
    EXPECT_FALSE(mapGazetteer(dir.file("short.idx"), whyNot));
    EXPECT_EQ(whyNot, dir.file("short.idx") + ": it is not an indexed world places file");
}

}  // namespace
}  // namespace quorvale::places
