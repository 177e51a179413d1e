/*
 * Checks the search for a place by typed text, for the most part against the index built beside
 * the program, which is mapped once and shared. One test takes its queries from a fixture table;
 * others fix the order of several fits, codes that name both a region and a country, and the fall
 * back to beginnings of names. The last test builds a small gazetteer from text in memory, so its
 * results do not depend on the shipped data.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "places/fold_name.h"
#include "places/places.h"
#include "places/shipped_gazetteer.h"

namespace quorvale::places {
namespace {

// The static is filled on the first call and kept for the whole run. If mapping fails, the failure
// is recorded once, in the test that called first, and later callers get an empty gazetteer.
const Gazetteer& shipped() {
    static const Gazetteer gazetteer = [] {
        std::string whyNot;
        std::optional<Gazetteer> g =
            mapGazetteer(gazetteerPlaces(QUORVALE_BINARY_DIR "/quorvale").front(), whyNot);
        if (!g) ADD_FAILURE() << whyNot;
        return g.value_or(Gazetteer{});
    }();
    return gazetteer;
}

// Looks at whole fits alone, so a text that matches just the beginning of a name also gives
// "nothing", the word the query table uses.
std::string first(const std::string& query) {
    const Found found = findPlaces(shipped(), query);
    return found.fits.empty() ? "nothing" : placeTitle(shipped(), found.fits.front());
}

// Every line of tests/fixtures/places/queries.tsv: a typed text, a tab, and
// the place it must give ("nothing" where none fits). Lines starting with
// '#' say what the rows below them are.
TEST(FindPlaces, EveryQueryOfTheTableGivesItsPlace) {
    std::ifstream table(QUORVALE_FIXTURES_DIR "/places/queries.tsv");
    ASSERT_TRUE(table);
    std::size_t rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line.front() == '#') continue;
        const std::size_t tab = line.find('\t');
        // Has to stop here: with no tab, npos + 1 wraps to 0 and the whole line would be taken as
        // the expected title.
        ASSERT_NE(tab, std::string::npos) << line;
        const std::string query = line.substr(0, tab);
        EXPECT_EQ(first(query), line.substr(tab + 1)) << query;
        ++rows;
    }
    // A table of nothing but comments and blank lines would otherwise pass without a single query.
    EXPECT_GT(rows, 0u);
}

TEST(FindPlaces, AmbiguousNamesGoByPopulationWhicheverNameFits) {
    const Found found = findPlaces(shipped(), "Geneva");
    // Asserted because the entries 0 and 1 are read below.
    ASSERT_GE(found.fits.size(), 5u);
    EXPECT_EQ(placeTitle(shipped(), found.fits[0]), "Genève, CH");  // by an alternate name
    EXPECT_EQ(placeTitle(shipped(), found.fits[1]), "Geneva, IL, US");
    // Compares neighbours, so equal populations may stand in either order.
    for (std::size_t i = 1; i < found.fits.size(); ++i)
        EXPECT_GE(found.fits[i - 1].population, found.fits[i].population);
    EXPECT_TRUE(found.note.empty());
}

TEST(FindPlaces, ACodeOfARegionAndACountryIsTriedAsBoth) {
    // Canada's code, California's too: Tofino is only in Canada.
    EXPECT_EQ(first("Tofino, CA"), "Tofino, BC, CA");
    EXPECT_TRUE(findPlaces(shipped(), "Tofino, CA").note.empty());
    EXPECT_EQ(first("Sacramento, CA"), "Sacramento, CA, US");
    // Both hit: the region, and a note that says how to name the country.
    const Found both = findPlaces(shipped(), "Richmond, CA");
    ASSERT_FALSE(both.fits.empty());
    EXPECT_EQ(placeTitle(shipped(), both.fits.front()), "Richmond, CA, US");
    EXPECT_EQ(both.note, "'CA' taken as California, US; for Canada write 'Richmond, Canada'");
    EXPECT_EQ(first("Richmond, Canada"), "Richmond, BC, CA");
}

TEST(FindPlaces, TheBeginningOfANameWhenNoneFitsWhole) {
    const Found found = findPlaces(shipped(), "Chicag", 3);
    EXPECT_TRUE(found.fits.empty());
    ASSERT_EQ(found.beginning.size(), 3u);
    EXPECT_EQ(placeTitle(shipped(), found.beginning.front()), "Chicago, IL, US");
    // The limit of 3 cuts the list returned, not the count, which still tells how many names begin
    // this way.
    EXPECT_GT(found.beginningCount, 3u);
    EXPECT_TRUE(findPlaces(shipped(), "Xqzzyville").beginning.empty());
}

TEST(FindPlaces, ShortAndLongFormsOfAWordAreOne) {
    const struct {
        const char* a;
        const char* b;
    } pairs[] = {{"Saint Paul", "St. Paul"},
                 {"Sainte-Foy", "Ste Foy"},
                 {"Fort Myers", "Ft Myers"},
                 {"Mount Vernon", "Mt. Vernon"},
                 {"Port Angeles", "Pt Angeles"}};
    for (const auto& p : pairs) EXPECT_EQ(matchKey(p.a), matchKey(p.b)) << p.a;
    EXPECT_EQ(matchKey("Stanley"), "stanley");  // only whole words
    // With the pairs above, this fixes which form the key holds: Ft becomes "fort", while Saint
    // becomes "st".
    EXPECT_EQ(matchKey("Fort St. John"), "fort st john");
}

TEST(FindPlaces, AListIndexedInMemoryFindsByEveryName) {
    std::string whyNot;
    const std::optional<PlaceList> list = readPlaceList(
        "quorvale world places 2\n"
        "C\tUS\tUnited States\n"
        "R\tUS\tOR\tOregon\n"
        "P\tPortland\tOR\tUS\t45.52\t-122.68\t652503\tAmerica/Los_Angeles\tRose City|PDX\n"
        "P\tPortland\tME\tUS\t43.66\t-70.26\t66881\tAmerica/New_York\t\n"
        "P\tPortlandia\tXX\tUS\t1\t1\t9000000\tAmerica/New_York\t\n"
        "P\tPort\tOR\tUS\t1\t1\t5\tAmerica/Los_Angeles\tPt\n",
        whyNot);
    ASSERT_TRUE(list) << whyNot;
    const Gazetteer g = gazetteerOf(*list);
    // Adds the region code, since the two Portlands differ in nothing else a name would show.
    const auto names = [&](const std::vector<WorldPlace>& places) {
        std::vector<std::string> out;
        for (const WorldPlace& p : places) out.push_back(p.name + " " + p.region);
        return out;
    };
    // Portlandia has by far the largest population but is left out: a whole name fits, so
    // beginnings do not count.
    EXPECT_EQ(names(findPlaces(g, "portland").fits),
              (std::vector<std::string>{"Portland OR", "Portland ME"}));
    // Fits by an other name, with the region given by its full name from the R record.
    EXPECT_EQ(names(findPlaces(g, "Rose City, Oregon").fits),
              (std::vector<std::string>{"Portland OR"}));
    EXPECT_EQ(names(findPlaces(g, "pdx").fits), (std::vector<std::string>{"Portland OR"}));
    // No name is "Portl" whole, so beginnings are given by population: 9000000, 652503, 66881.
    // "Port" is shorter than the typed text and does not match.
    EXPECT_EQ(names(findPlaces(g, "Portl, US").beginning),
              (std::vector<std::string>{"Portlandia XX", "Portland OR", "Portland ME"}));
    EXPECT_TRUE(findPlaces(g, "Portland, FR").fits.empty());
    // A region with no name before the comma finds nothing, though the list has places in OR.
    EXPECT_TRUE(findPlaces(g, " , OR").fits.empty());
}

}  // namespace
}  // namespace quorvale::places
