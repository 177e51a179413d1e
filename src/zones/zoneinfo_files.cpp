/*
 * Reads a zone's file, or the version of the tz database, from a directory on disk. readZoneFile
 * first filters the name with isZoneName, then resolves links and compares real paths to stay
 * inside the directory, and opens and measures the file before reading it. Failures come back as
 * null or an empty string rather than as messages.
 */
#include "zones/zoneinfo_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "zones/tzif_file.h"

namespace quorvale::zones {
namespace {

std::string firstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '+';
}

// The path with every link and "." or ".." resolved; empty when it does not exist.
std::string resolvedPath(const std::string& path) {
    // Given a null buffer, realpath allocates the result with malloc, so it must go back through
    // free.
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// Owns the descriptor and closes it on each way out of readZoneFile. Copying is deleted because
// two owners would close it twice.
class FileHandle {
  public:
    explicit FileHandle(int fd) : fd_(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

bool isZoneName(std::string_view name) {
    if (name.empty() || name.size() > 255 || name.front() == '/' || name.back() == '/') {
        return false;
    }
    // Starting as if after a '/' lets one test refuse an empty part anywhere. A '.' is not a name
    // character, so ".." cannot pass.
    char before = '/';
    for (const char c : name) {
        if (c == '/' ? before == '/' : !isNameCharacter(c)) return false;
        before = c;
    }
    // Just the first part is compared, so "posix/America/Chicago" is refused along with "posix".
    // Without a '/', find gives npos and the whole name is taken.
    const std::string_view top = name.substr(0, name.find('/'));
    constexpr std::array<std::string_view, 5> notZones = {"posix", "right", "posixrules", "Factory",
                                                          "localtime"};
    for (const std::string_view no : notZones) {
        if (top == no) return false;
    }
    return true;
}

std::optional<std::string> readZoneFile(std::string_view directory, std::string_view name) {
    if (!isZoneName(name)) return std::nullopt;
    const std::string root = resolvedPath(std::string(directory));
    const std::string path = resolvedPath(std::string(directory) + "/" + std::string(name));
    // The '/' after the root matters: /usr/share/zoneinfo-old/X begins with /usr/share/zoneinfo
    // too but lies outside it. The length test comes first so that path[root.size()] exists.
    if (root.empty() || path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
        path[root.size()] != '/') {
        return std::nullopt;
    }
    // Not waiting on a pipe, nor following a link put in place since.
    const FileHandle file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    // fstat asks about the open descriptor, not the path, so the file checked is the one read. The
    // size limit also bounds the buffer below.
    if (file.get() < 0 || fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > tzifMaxBytes) {
        return std::nullopt;
    }
    // One byte past the size tells a file that grew since.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t got = 0;
    // read may return fewer bytes than asked, so it is repeated until the end of the file or a
    // full buffer.
    while (got < bytes.size()) {
        const ssize_t n = read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // A full buffer means the extra byte was filled, so the file is no longer the one measured.
    // Otherwise the resize drops the unused tail.
    if (got == bytes.size()) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

std::string readTzdataVersion(std::string_view directory) {
    const std::string dir(directory);
    constexpr std::string_view versionTag = "# version ";
    const std::string line = firstLine(dir + "/tzdata.zi");
    // The tag is 10 characters long, so "# version 2025b" yields "2025b". Any other first line, or
    // a file that cannot be read, falls through to +VERSION.
    if (line.compare(0, versionTag.size(), versionTag) == 0 && line.size() > versionTag.size()) {
        return line.substr(versionTag.size());
    }
    return firstLine(dir + "/+VERSION");
}

}  // namespace quorvale::zones
