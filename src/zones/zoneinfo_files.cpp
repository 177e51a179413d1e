#include "zones/zoneinfo_files.h"

#include <fstream>
#include <iterator>

namespace quorvale::zones {
namespace {

std::string firstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line)) return {};
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

}  // namespace

std::optional<std::string> readTzifRule(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // A zone file is a few kilobytes; anything past a megabyte is not one.
    std::string bytes;
    bytes.resize(1 << 20);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    if (bytes.size() < 5 || bytes.compare(0, 4, "TZif") != 0 || bytes[4] < '2' ||
        bytes.back() != '\n') {
        return std::nullopt;
    }
    // The rule is the text between the last two newlines of the file.
    const std::size_t start = bytes.rfind('\n', bytes.size() - 2);
    if (start == std::string::npos) return std::nullopt;
    return bytes.substr(start + 1, bytes.size() - start - 2);
}

std::string readTzdataVersion(std::string_view directory) {
    const std::string dir(directory);
    constexpr std::string_view versionTag = "# version ";
    const std::string line = firstLine(dir + "/tzdata.zi");
    if (line.compare(0, versionTag.size(), versionTag) == 0 && line.size() > versionTag.size()) {
        return line.substr(versionTag.size());
    }
    return firstLine(dir + "/+VERSION");
}

}  // namespace quorvale::zones
