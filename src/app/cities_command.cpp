// `quorvale cities QUERY`: the places a --city text matches, best first.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/say.h"
#include "app/subcommands.h"
#include "export/writer_text.h"
#include "places/fold_name.h"
#include "places/shipped_gazetteer.h"

namespace quorvale {

namespace {

// 0 with the places listed, 1 when nothing matches, 2 for a query that
// cannot be used or no gazetteer.
int runCities(const std::vector<std::string>& query) {
    std::string text;
    for (const std::string& word : query) text += (text.empty() ? "" : " ") + word;
    if (places::foldName(text).empty()) {
        sayError("cities needs a place's name, such as quorvale cities Springfield");
        return 2;
    }
    std::string whyNot;
    const places::Gazetteer* gazetteer = places::shippedGazetteer(whyNot);
    if (!gazetteer) {
        sayError(whyNot);
        return 2;
    }
    const std::vector<const places::WorldPlace*> found = places::findPlaces(*gazetteer, text);
    if (found.empty()) {
        sayError("no place matches '" + text + "'");
        return 1;
    }
    constexpr std::size_t shown = 40;
    const std::size_t count = std::min(found.size(), shown);
    // Name, latitude, longitude, population and zone in aligned columns; a
    // name's width counts its characters, not its bytes.
    std::vector<std::string> titles;
    std::size_t widest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        titles.push_back(places::placeTitle(*gazetteer, *found[i]));
        widest = std::max(widest, exporting::characterCount(titles.back()));
    }
    for (std::size_t i = 0; i < count; ++i) {
        const places::WorldPlace& place = *found[i];
        char numbers[96];
        std::snprintf(numbers, sizeof numbers, "  %9.4f  %9.4f  %10lld  ", place.latitudeDeg,
                      place.longitudeDeg, static_cast<long long>(place.population));
        std::cout << titles[i] << std::string(widest - exporting::characterCount(titles[i]), ' ')
                  << numbers << place.zone << "\n";
    }
    if (found.size() > shown)
        std::cout << "... and " << found.size() - shown << " more; add a region or country\n";
    return 0;
}

void addCities(CLI::App& app, const CommonOptions&, SubcommandRun& run) {
    auto query = std::make_shared<std::vector<std::string>>();
    CLI::App* cities = app.add_subcommand("cities", "the places a --city text matches, best first");
    cities->fallthrough();
    cities->set_help_flag("-h,--help", "print this help and exit");
    cities->add_option("QUERY", *query, "a place's name, \"Springfield, IL\"")->required();
    cities->preparse_callback(
        [query, &run](std::size_t) { run = [query] { return runCities(*query); }; });
}

std::string citiesSummary() { return "the places a --city text matches, best first"; }

}  // namespace

const Subcommand citiesSubcommand{"cities", "quorvale cities QUERY", citiesSummary, addCities};

}  // namespace quorvale
