#pragma once
// What the fuzz targets share: a property check that stops the run, a data
// directory held in memory, and a machine that has no keys to give.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyboard.h"

// A property of the code under test that did not hold: libFuzzer keeps the
// input that led here as a crash artifact.
#define FUZZ_CHECK(condition)                                                                     \
    do {                                                                                          \
        if (!(condition)) {                                                                       \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                         \
        }                                                                                         \
    } while (0)

namespace quorvale::fuzzing {

inline std::string_view asText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The data directory in memory: no disk traffic, so each input runs in
// microseconds and nothing is left behind.
class MemoryFileCalls final : public OsFileCalls {
  public:
    std::map<std::string, std::string> files;

    int open(const std::string& path, int flags, int) override {
        if (flags & O_CREAT) {
            if (flags & O_TRUNC) files[path].clear();
            files.try_emplace(path);
        } else if (!files.count(path)) {
            errno = ENOENT;
            return -1;
        }
        const int fd = nextFd_++;
        open_[fd] = OpenFile{path, 0};
        return fd;
    }
    long read(int fd, char* buffer, unsigned long size) override {
        auto it = open_.find(fd);
        if (it == open_.end()) return badFd();
        const std::string& content = files[it->second.path];
        const std::size_t left = content.size() - it->second.offset;
        const std::size_t n = left < size ? left : size;
        content.copy(buffer, n, it->second.offset);
        it->second.offset += n;
        return static_cast<long>(n);
    }
    long write(int fd, const char* buffer, unsigned long size) override {
        auto it = open_.find(fd);
        if (it == open_.end()) return badFd();
        files[it->second.path].append(buffer, size);
        return static_cast<long>(size);
    }
    int fsync(int fd) override { return open_.count(fd) ? 0 : badFd(); }
    int rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) {
            errno = ENOENT;
            return -1;
        }
        files[to] = it->second;
        files.erase(from);
        return 0;
    }
    int link(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) {
            errno = ENOENT;
            return -1;
        }
        if (files.count(to)) {
            errno = EEXIST;
            return -1;
        }
        files[to] = it->second;
        return 0;
    }
    int close(int fd) override { return open_.erase(fd) ? 0 : badFd(); }
    int unlink(const std::string& path) override {
        if (files.erase(path)) return 0;
        errno = ENOENT;
        return -1;
    }
    int access(const std::string& path, int) override {
        if (files.count(path)) return 0;
        errno = ENOENT;
        return -1;
    }
    int fstat(int fd, struct stat& st) override {
        auto it = open_.find(fd);
        if (it == open_.end()) return badFd();
        return statOf(it->second.path, st);
    }
    int lstat(const std::string& path, struct stat& st) override {
        if (!files.count(path)) {
            errno = ENOENT;
            return -1;
        }
        return statOf(path, st);
    }
    int fchmod(int fd, unsigned) override { return open_.count(fd) ? 0 : badFd(); }
    std::size_t openCount() const { return open_.size(); }

  private:
    int statOf(const std::string& path, struct stat& st) {
        st = {};
        st.st_mode = S_IFREG | 0644;
        st.st_uid = ::geteuid();
        st.st_size = static_cast<off_t>(files[path].size());
        return 0;
    }

  private:
    struct OpenFile {
        std::string path;
        std::size_t offset;
    };
    static int badFd() {
        errno = EBADF;
        return -1;
    }
    std::map<int, OpenFile> open_;
    int nextFd_ = 3;
};

// The file readers never wait for a key or pause; a target that reached
// either would be testing something else.
class NoInput final : public Keyboard, public Clock {
  public:
    KeyPress waitKey() override { std::abort(); }
    void pause(int) override { std::abort(); }
};

}  // namespace quorvale::fuzzing
