/*
 * Looks for the station file near the running executable, loads it together with the TCD file, and
 * joins both lists into one StationSet. shippedStations does this once and keeps the outcome, set
 * or reason, in statics that later callers share. A failure is kept as well, so a file put in
 * place afterwards is seen only by a new process.
 */
#include "tidedays/shipped_stations.h"

#include <filesystem>
#include <mutex>

namespace quorvale::tidedays {

std::string tcdFilePath() { return QUORVALE_TCD_FILE; }

// For /usr/bin/quorvale the first place is /usr/bin itself; a QUORVALE_TIDES_DIR of
// ../share/quorvale would make the second /usr/share/quorvale. The list is never empty, which
// shippedStations relies on when it names the front one.
std::vector<std::string> stationFilePlaces(const std::string& executable) {
    namespace fs = std::filesystem;
    const fs::path directory = fs::path(executable).parent_path();
    std::vector<std::string> places{(directory / stationFileName).string()};
    // QUORVALE_TIDES_DIR: the install's share/quorvale relative to its bin
    // directory.
    const std::string installed =
        (directory / QUORVALE_TIDES_DIR / stationFileName).lexically_normal().string();
    if (installed != places.front()) places.push_back(installed);
    return places;
}

// Both files are needed: if either fails there is no set at all. whyNot is written only on
// failure.
std::optional<StationSet> loadStations(const std::string& tcdPath,
                                       const std::string& stationFilePath, std::string& whyNot) {
    tides::StationLoad noaa = tides::loadTcdStations(tcdPath);
    if (!noaa.error.empty()) {
        whyNot = "cannot read NOAA's tide stations " + tcdPath + ": " + noaa.error +
                 " (Debian's xtide-data holds them)";
        return std::nullopt;
    }
    tides::StationLoad world = tides::loadStationFile(stationFilePath);
    if (!world.error.empty()) {
        whyNot = "cannot read the tide stations " + stationFilePath + ": " + world.error;
        return std::nullopt;
    }
    std::vector<tides::TideStation> all = std::move(noaa.stations);
    all.reserve(all.size() + world.stations.size());
    for (tides::TideStation& station : world.stations) all.push_back(std::move(station));
    return stationSetOf(std::move(all));
}

const StationSet* shippedStations(std::string& whyNot) {
    static std::once_flag once;
    static std::optional<StationSet> stations;
    static std::string reason;
    // Threads arriving during the first load wait for it, and afterwards the statics are only
    // read. If the load throws, the flag stays unset and the next call tries again.
    std::call_once(once, [] {
        std::error_code failure;
        const std::filesystem::path executable =
            std::filesystem::read_symlink("/proc/self/exe", failure);
        const std::vector<std::string> candidates =
            stationFilePlaces(failure ? std::string() : executable.string());
        for (const std::string& path : candidates) {
            if (!std::filesystem::exists(path)) continue;
            // The first file that exists decides. If it cannot be loaded, the other place is not
            // tried and reason holds the loader's line.
            stations = loadStations(tcdFilePath(), path, reason);
            return;
        }
        reason = "cannot find the tide stations " + std::string(stationFileName) + " (looked for " +
                 candidates.front() + ")";
    });
    if (!stations) whyNot = reason;
    // Points into the static set, so callers share it and must not delete it.
    return stations ? &*stations : nullptr;
}

}  // namespace quorvale::tidedays
