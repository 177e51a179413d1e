/*
 * Maps the gazetteer found from the running executable's path and makes display titles for its
 * places. The search runs inside one call_once and leaves its result in statics, so later callers
 * get the same pointer, or the same reason, without another look at the disk.
 */
#include "places/shipped_gazetteer.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>

namespace quorvale::places {

namespace {

std::string runningExecutable() {
    std::error_code failure;
    const std::filesystem::path executable =
        std::filesystem::read_symlink("/proc/self/exe", failure);
    return failure ? std::string() : executable.string();
}

}  // namespace

const Gazetteer* shippedGazetteer(std::string& whyNot) {
    static std::once_flag once;
    static std::optional<Gazetteer> gazetteer;
    static std::string reason;
    std::call_once(once, [] {
        const std::vector<std::string> candidates = gazetteerPlaces(runningExecutable());
        for (const std::string& path : candidates) {
            if (!std::filesystem::exists(path)) continue;
            // The first candidate that exists decides: if it cannot be mapped, the later ones are
            // not tried, and the reason mapGazetteer gave is what each caller receives.
            gazetteer = mapGazetteer(path, reason);
            return;
        }
        reason = "cannot find the gazetteer " + std::string(gazetteerFileName) +
                 (candidates.empty() ? "" : " (looked for " + candidates.front() + ")");
    });
    if (!gazetteer) whyNot = reason;
    return gazetteer ? &*gazetteer : nullptr;
}

std::string placeTitle(const Gazetteer& gazetteer, const WorldPlace& place) {
    // A region the file names (a US state, a Canadian province...) by its
    // letters, or by its name where its code is a number.
    std::string region;
    if (!place.region.empty() && !regionName(gazetteer, place).empty()) {
        region = place.region;
        // One digit anywhere is enough, so "27" and a mixed code such as "A1" both give way to the
        // region's name, while "IL" stays.
        if (std::any_of(region.begin(), region.end(), [](char c) { return c >= '0' && c <= '9'; }))
            region = regionName(gazetteer, place);
    }
    std::string title = place.name;
    if (!region.empty() && region != place.name) title += ", " + region;
    return title + ", " + place.country;
}

}  // namespace quorvale::places
