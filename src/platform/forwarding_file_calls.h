#pragma once
// File calls that all go to the real ones: the base of a layer that changes
// or watches a few of them and overrides only those.
#include "platform/files.h"

namespace quorvale {

class ForwardingFileCalls : public OsFileCalls {
  public:
    int open(const std::string& path, int flags, int mode) override {
        return real().open(path, flags, mode);
    }
    long read(int fd, char* buffer, unsigned long size) override {
        return real().read(fd, buffer, size);
    }
    long write(int fd, const char* buffer, unsigned long size) override {
        return real().write(fd, buffer, size);
    }
    int fsync(int fd) override { return real().fsync(fd); }
    int rename(const std::string& from, const std::string& to) override {
        return real().rename(from, to);
    }
    int link(const std::string& from, const std::string& to) override {
        return real().link(from, to);
    }
    int close(int fd) override { return real().close(fd); }
    int unlink(const std::string& path) override { return real().unlink(path); }
    int access(const std::string& path, int mode) override { return real().access(path, mode); }
    int fstat(int fd, struct stat& st) override { return real().fstat(fd, st); }
    int lstat(const std::string& path, struct stat& st) override { return real().lstat(path, st); }
    int fchmod(int fd, unsigned mode) override { return real().fchmod(fd, mode); }

  protected:
    static OsFileCalls& real() { return systemFileCalls(); }
};

}  // namespace quorvale
