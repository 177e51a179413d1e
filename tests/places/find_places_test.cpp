/*
 * Checks which places a typed text finds and in what order, through findPlaces. Two tests search
 * the shipped places file, which is loaded once and shared, and the other two build small
 * gazetteers whose rows fix the expected order exactly. Results are pointers into the gazetteer
 * searched, so it has to outlive them. The helpers turn the first result into one line of text,
 * which lets a table row check both the match and its rank.
 */
#include <gtest/gtest.h>

#include <string>

#include "places/places.h"

namespace quorvale::places {
namespace {

// Loaded on the first call and kept for the whole run, so pointers found in it stay valid. A
// failed load is recorded against the test that called first and leaves an empty gazetteer, so
// later lookups find nothing instead of dereferencing an empty optional.
const Gazetteer& shipped() {
    static const Gazetteer gazetteer = [] {
        std::string whyNot;
        std::optional<Gazetteer> g = loadGazetteer(QUORVALE_PLACES_FILE, whyNot);
        if (!g) ADD_FAILURE() << whyNot;
        return g.value_or(Gazetteer{});
    }();
    return gazetteer;
}

std::string described(const WorldPlace* place) {
    if (!place) return "nothing";
    return place->name + " " + place->region + " " + place->country + " " + place->zone;
}

// Only the front result counts: "Paris" passes because the French one ranks first, while "Paris,
// TX" needs the part after the comma to rule that one out.
std::string first(const Gazetteer& gazetteer, const std::string& query) {
    const std::vector<const WorldPlace*> found = findPlaces(gazetteer, query);
    return described(found.empty() ? nullptr : found.front());
}

TEST(FindPlaces, TypedTextsInTheShippedFile) {
    const struct {
        const char* query;
        const char* place;
    } cases[] = {
        {"Chicago", "Chicago IL US America/Chicago"},
        {"chicago", "Chicago IL US America/Chicago"},
        {"  CHICAGO ,  ", "Chicago IL US America/Chicago"},
        {"Springfield, IL", "Springfield IL US America/Chicago"},
        {"springfield, illinois", "Springfield IL US America/Chicago"},
        {"Springfield, IL, US", "Springfield IL US America/Chicago"},
        {"Springfield, OR, United States", "Springfield OR US America/Los_Angeles"},
        {"Paris", "Paris 11 FR Europe/Paris"},
        {"Paris, FR", "Paris 11 FR Europe/Paris"},
        {"Paris, France", "Paris 11 FR Europe/Paris"},
        {"Paris, TX", "Paris TX US America/Chicago"},
        {"Paris, Texas", "Paris TX US America/Chicago"},
        {"Paris, USA", "Paris TX US America/Chicago"},
        {"Sao Paulo", "São Paulo 27 BR America/Sao_Paulo"},
        {"SÃO PAULO", "São Paulo 27 BR America/Sao_Paulo"},
        {"Zurich", "Zürich ZH CH Europe/Zurich"},
        {"Krakow, Poland", "Kraków 77 PL Europe/Warsaw"},
        {"Key West", "Key West FL US America/New_York"},
        {"Key West, FL", "Key West FL US America/New_York"},
        {"Tromso", "Tromsø 54 NO Europe/Oslo"},
        {"Longyearbyen", "Longyearbyen 21 SJ Arctic/Longyearbyen"},
        {"Jackson, WY", "Jackson WY US America/Denver"},
        {"St Johns, NL", "St. John's NL CA America/St_Johns"},
        {"London, ON", "London ON CA America/Toronto"},
        {"London, Canada", "London ON CA America/Toronto"},
        {"London, England", "London ENG GB Europe/London"},
        {"Sydney, Nova Scotia", "Sydney NS CA America/Glace_Bay"},
        {"New York", "New York City NY US America/New_York"},  // only a longer name fits
        {"Xqzzyville", "nothing"},
        {"Chicago, FR", "nothing"},
        {"Chicago, Xqzzy", "nothing"},
        {"", "nothing"},
        {"   ", "nothing"},
        {", IL", "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(first(shipped(), c.query), c.place) << c.query;
}

TEST(FindPlaces, AmbiguousNamesGoByPopulation) {
    const std::vector<const WorldPlace*> found = findPlaces(shipped(), "Springfield");
    // Fatal, because the lines below index the first three results.
    ASSERT_GE(found.size(), 8u);
    EXPECT_EQ(described(found[0]), "Springfield MO US America/Chicago");
    EXPECT_EQ(described(found[1]), "Springfield MA US America/New_York");
    EXPECT_EQ(described(found[2]), "Springfield IL US America/Chicago");
    for (std::size_t i = 1; i < found.size(); ++i) {
        // Population order restarts where longer names begin, so the comparison ends at the first
        // name that is not exactly Springfield.
        if (found[i]->name != "Springfield") break;
        EXPECT_GE(found[i - 1]->population, found[i]->population);
    }
}

TEST(FindPlaces, WholeNamesBeforeLongerOnesThenPopulation) {
    std::string whyNot;
    // The rows are not in answer order, so returning them as read would fail. Portlandia has
    // 9000000 people yet must follow Portland ME with 66881, because a whole name beats a longer
    // one. Port is shorter than the query and must not appear.
    const std::optional<Gazetteer> g = readGazetteer(
        "quorvale world places 1\n"
        "P\tPortland\tME\tUS\t43.66\t-70.26\t66881\tAmerica/New_York\n"
        "P\tPortlandia\tXX\tUS\t1\t1\t9000000\tAmerica/New_York\n"
        "P\tPortland\tOR\tUS\t45.52\t-122.68\t652503\tAmerica/Los_Angeles\n"
        "P\tPort\tOR\tUS\t1\t1\t5\tAmerica/Los_Angeles\n"
        "P\tPortland-on-Sea\tOR\tUS\t1\t1\t7\tAmerica/Los_Angeles\n",
        whyNot);
    ASSERT_TRUE(g) << whyNot;
    std::vector<std::string> names;
    for (const WorldPlace* p : findPlaces(*g, "portland"))
        names.push_back(p->name + " " + p->region);
    EXPECT_EQ(names, (std::vector<std::string>{"Portland OR", "Portland ME", "Portlandia XX",
                                               "Portland-on-Sea OR"}));
    // No name is exactly "Portl", so both matches are longer names and population alone orders
    // them, 652503 before 7. The region drops the ME and XX rows.
    names.clear();
    for (const WorldPlace* p : findPlaces(*g, "Portl, OR"))
        names.push_back(p->name + " " + p->region);
    EXPECT_EQ(names, (std::vector<std::string>{"Portland OR", "Portland-on-Sea OR"}));
}

TEST(FindPlaces, PlacesMadeInCodeWithoutTheirFoldedNames) {
    Gazetteer g;
    // Built without the reader, so no folded name is supplied, yet the capitals without an umlaut
    // must still match.
    g.places.push_back({"Zürich", "ZH", "CH", 47.36667, 8.55, 341730, "Europe/Zurich"});
    g.countries.push_back({"", "CH", "Switzerland"});
    const std::vector<const WorldPlace*> found = findPlaces(g, "ZURICH, switzerland");
    ASSERT_EQ(found.size(), 1u);
    // Compares addresses: the result must be the gazetteer's own element, not a copy.
    EXPECT_EQ(found[0], &g.places[0]);
}

}  // namespace
}  // namespace quorvale::places
