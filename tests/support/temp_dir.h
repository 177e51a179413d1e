#pragma once
// A fresh directory for one test, removed afterwards. It lies in /dev/shm
// where that can be written: the program flushes every LOCFILE.DAT it
// writes, which on a disk costs milliseconds each.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"
#include "platform/whole_file.h"

namespace quorvale::testing {

class TempDir {
  public:
    TempDir() {
        const bool shm = ::access("/dev/shm", W_OK) == 0;
        std::string pattern =
            (shm ? std::string("/dev/shm") : std::filesystem::temp_directory_path().string()) +
            "/quorvale-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    void write(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    // The temporary files of saves of LOCFILE.DAT that are left in the directory.
    int temporariesLeft() const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            if (isTemporaryName(entry.path().filename().string(), "LOCFILE.DAT")) ++count;
        return count;
    }

  private:
    std::string path_;
};

}  // namespace quorvale::testing
