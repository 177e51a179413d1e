#include "app/data_directory.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "locations/shipped_city_file.h"

namespace quorvale {

namespace fs = std::filesystem;

std::optional<std::string> defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quorvale";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/quorvale";
    return std::nullopt;
}

StartStatus prepareDefaultDataDirectory(const std::string& directory) {
    std::error_code error;
    if (fs::is_directory(directory, error)) return {};
    if (!fs::create_directories(directory, error) && error)
        return startFailed("cannot create data directory " + directory + ": " + error.message());
    const std::string cityFile = directory + "/CITY_LOC.DAT";
    std::ofstream out(cityFile, std::ios::binary);
    const std::string_view content = shippedCityFile();
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    if (!out) return startFailed("cannot write " + cityFile);
    return {};
}

StartStatus checkUserDataDirectory(const std::string& directory) {
    std::error_code error;
    if (!fs::is_directory(directory, error))
        return startFailed("--dir: not a directory: " + directory);
    return {};
}

}  // namespace quorvale
