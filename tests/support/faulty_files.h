#pragma once
// File calls that fail on demand: the chosen call, from its n-th use on,
// returns -1 with the chosen errno. Everything else goes to the real calls.
#include <cerrno>
#include <string>

#include "platform/forwarding_file_calls.h"

namespace quorvale::testing {

enum class FileCall { open, read, write, fsync, rename, close };

class FaultyFileCalls final : public ForwardingFileCalls {
  public:
    FileCall failing = FileCall::open;
    int failFrom = 1;  // the first use that fails; 0 never fails
    int error = EIO;
    std::string onlyPathContaining;  // for open and rename: fail only these paths

    int open(const std::string& path, int flags, int mode) override {
        if (fails(FileCall::open, path)) return -1;
        return real().open(path, flags, mode);
    }
    long read(int fd, char* b, unsigned long n) override {
        return fails(FileCall::read, "") ? -1 : real().read(fd, b, n);
    }
    long write(int fd, const char* b, unsigned long n) override {
        return fails(FileCall::write, "") ? -1 : real().write(fd, b, n);
    }
    int fsync(int fd) override { return fails(FileCall::fsync, "") ? -1 : real().fsync(fd); }
    int rename(const std::string& a, const std::string& b) override {
        return fails(FileCall::rename, b) ? -1 : real().rename(a, b);
    }
    int close(int fd) override {
        int result = real().close(fd);
        return fails(FileCall::close, "") ? -1 : result;
    }

  private:
    bool fails(FileCall call, const std::string& path) {
        if (call != failing || failFrom == 0) return false;
        if (!onlyPathContaining.empty() && !path.empty() &&
            path.find(onlyPathContaining) == std::string::npos)
            return false;
        if (++uses_ < failFrom) return false;
        errno = error;
        return true;
    }
    int uses_ = 0;
};

}  // namespace quorvale::testing
