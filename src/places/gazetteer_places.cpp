/*
 * Builds the paths where the gazetteer file may lie, in order: beside the executable, then in the
 * installed data directory. The second is left out when both come out as the same string.
 */
#include <filesystem>

#include "places/shipped_gazetteer.h"

namespace quorvale::places {

std::vector<std::string> gazetteerPlaces(const std::string& executable) {
    namespace fs = std::filesystem;
    const fs::path directory = fs::path(executable).parent_path();
    std::vector<std::string> places{(directory / gazetteerFileName).string()};
    // QUORVALE_PLACES_DIR: the install's share/quorvale relative to its bin
    // directory.
    const std::string installed =
        (directory / QUORVALE_PLACES_DIR / gazetteerFileName).lexically_normal().string();
    if (installed != places.front()) places.push_back(installed);
    return places;
}

}  // namespace quorvale::places
