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
// that no one ever reads half of it and nothing there is replaced.
void seedCityFile(const std::string& directory) {
    const std::string cityFile = directory + "/CITY_LOC.DAT";
    struct stat st {};
    if (::lstat(cityFile.c_str(), &st) == 0 || errno != ENOENT) return;
    std::string temporary = directory + "/.CITY_LOC.DAT.XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return;  // an unwritable directory: the city list says the file is missing
    const std::string_view content = shippedCityFile();
    const bool whole = writeAll(systemFileCalls(), fd, content) && ::fchmod(fd, 0644) == 0;
    if (::close(fd) == 0 && whole) {
        if (::link(temporary.c_str(), cityFile.c_str()) != 0) {
            // Another copy of the program seeded it first, or links are not
            // allowed here; nothing is lost either way.
        }
    }
    ::unlink(temporary.c_str());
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
