#pragma once
// The data directory's files: LOCFILE.DAT and CITY_LOC.DAT. Each is read or
// written whole within one operation. Every OS error becomes an error-screen
// code in one place, errorCodeForErrno().
#include <cstdint>
#include <string>

namespace quorvale {

// The operating system calls the file layer makes, one small interface so
// that tests can fail any of them with any errno.
class OsFileCalls {
  public:
    virtual ~OsFileCalls() = default;
    // Each returns -1 and sets errno on failure, like the POSIX call it stands for.
    virtual int open(const std::string& path, int flags, int mode) = 0;
    virtual long read(int fd, char* buffer, unsigned long size) = 0;
    virtual long write(int fd, const char* buffer, unsigned long size) = 0;
    virtual int fsync(int fd) = 0;
    virtual int rename(const std::string& from, const std::string& to) = 0;
    virtual int close(int fd) = 0;
    virtual int unlink(const std::string& path) = 0;
    virtual int access(const std::string& path, int mode) = 0;
};

// The real calls.
OsFileCalls& systemFileCalls();

// The error-screen code for an errno value.
int16_t errorCodeForErrno(int error);

struct Files {
    std::string directory;  // counts as the current directory
    OsFileCalls* os = &systemFileCalls();
};

std::string dataPath(const Files& files, const std::string& name);
// The whole content of a file. Throws PlatformFailure (53 for a missing file).
std::string readWholeFile(Files& files, const std::string& name, int16_t position);
// The content of a file as far as it can be read. Only the opening throws
// (53 for a missing file); a failing read ends the content where it struck
// and sets cutShort, and a failing close, once all was read, changes nothing.
std::string readFileAsFarAsItGoes(Files& files, const std::string& name, int16_t position,
                                  bool& cutShort);
// Replaces a file's content so that, whatever fails, the file on disk is
// either the old one or the new one, whole: a temporary file in the same
// directory, flushed, then renamed over the old one. A file that exists but
// may not be written still fails, as it would when written in place.
void replaceFile(Files& files, const std::string& name, const std::string& content,
                 int16_t position);

}  // namespace quorvale
