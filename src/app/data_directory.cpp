#include "app/data_directory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "locations/shipped_city_file.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace quorvale {

namespace fs = std::filesystem;

std::optional<std::string> defaultDataDirectory() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/quorvale";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return std::string(home) + "/.local/share/quorvale";
    return std::nullopt;
}

namespace {

// Writes the shipped city file under its name unless something of that name
// is there already: written whole to a file of its own, then linked in, so
// that no one ever reads half of it and nothing there is replaced. An
// unwritable directory is passed over: the city list says the file is
// missing.
void seedCityFile(const std::string& directory) {
    WholeWriteRules rules;
    rules.existing = Existing::keep;
    rules.newMode = 0644;
    writeWholeFile(systemFileCalls(), directory + "/CITY_LOC.DAT", rules,
                   [](std::ostream& out) { out << shippedCityFile(); });
}

}  // namespace

StartStatus prepareDefaultDataDirectory(const std::string& directory) {
    std::error_code error;
    if (!fs::is_directory(directory, error)) {
        if (!fs::create_directories(directory, error) && error)
            return startFailed("cannot create data directory " + directory + ": " +
                               error.message());
    }
    seedCityFile(directory);
    return {};
}

StartStatus checkUserDataDirectory(const std::string& directory) {
    std::error_code error;
    const fs::file_status status = fs::status(directory, error);
    if (!fs::exists(status)) return startFailed("--dir: does not exist: " + directory);
    if (!fs::is_directory(status)) return startFailed("--dir: not a directory: " + directory);
    return {};
}

}  // namespace quorvale
