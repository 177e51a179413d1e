#pragma once
// The data directory's files: LOCFILE.DAT and CITY_LOC.DAT. Each is read or
// written whole within one operation. Every OS error becomes an error-screen
// code in one place, errorCodeForErrno().
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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
    virtual int link(const std::string& from, const std::string& to) = 0;
    virtual int close(int fd) = 0;
    virtual int unlink(const std::string& path) = 0;
    virtual int access(const std::string& path, int mode) = 0;
    virtual int fstat(int fd, struct stat& st) = 0;
    virtual int lstat(const std::string& path, struct stat& st) = 0;
    virtual int fchmod(int fd, unsigned mode) = 0;
};

// The real calls.
OsFileCalls& systemFileCalls();

// Writes all of bytes to fd, again after an interrupted or a short write.
// False, with errno set, when a write fails; a write that takes nothing is
// a full disk (ENOSPC).
bool writeAll(OsFileCalls& os, int fd, std::string_view bytes);
// Makes a rename or a creation in the directory lasting. A directory that
// cannot be flushed is passed over: there is nothing left to undo.
void flushDirectory(const std::string& directory);
// The mode a file created with the given mode gets through the umask.
mode_t modeThroughUmask(mode_t mode);

// The error-screen code for an errno value.
int16_t errorCodeForErrno(int error);

struct Files {
    std::string directory;  // counts as the current directory
    OsFileCalls* os = &systemFileCalls();
};

std::string dataPath(const Files& files, const std::string& name);

// The data directory held open and locked with flock(), so that copies of
// the program sharing it read and replace its files one at a time. The lock
// goes with the last close of the directory, at the latest when the process
// ends. A directory that cannot be opened for reading or locked (or a lock
// held by another copy for longer than a few seconds) gives a handle that
// locks nothing: the files are still replaced whole, one way or the other.
class DirectoryLock {
  public:
    DirectoryLock() = default;
    explicit DirectoryLock(int fd) : fd_(fd) {}
    DirectoryLock(DirectoryLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    DirectoryLock& operator=(DirectoryLock&& other) noexcept;
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock() { release(); }
    bool held() const { return fd_ >= 0; }
    void release();

  private:
    int fd_ = -1;
};

enum class LockMode { shared, exclusive };

// Locks a directory: shared for whoever only reads its files, exclusive for
// a read-and-rewrite or a replacement. A process must not take a second lock
// on a directory it holds locked: the two would wait for each other.
DirectoryLock lockDirectory(const std::string& directory, LockMode mode);
// The data directory's lock ("." when no directory is set).
DirectoryLock lockDataDirectory(const Files& files, LockMode mode);

// The read limits: far above any real file, and below what would fill the memory.
inline constexpr std::size_t locationFileLimit = 64 * 1024;
inline constexpr std::size_t cityFileLimit = 4 * 1024 * 1024;

enum class ReadEnd { end, failed, limit };
// Appends the rest of an open file to content, at most limit bytes in all:
// a file of exactly the limit ends, a longer one stops at the limit. errno
// says why when a read fails.
ReadEnd readToEnd(OsFileCalls& os, int fd, std::string& content, std::size_t limit);

// The whole content of a regular file of at most limit bytes. Throws
// PlatformFailure: 53 for a missing file, 68 for something that is not a
// regular file (a FIFO, a device; a directory is 75), 61 for a file longer
// than the limit. Nothing is opened that could block.
std::string readWholeFile(Files& files, const std::string& name, int16_t position,
                          std::size_t limit);
// The content of a regular file as far as it can be read, at most limit
// bytes. Only the opening throws (as readWholeFile's); a failing read, or
// the limit, ends the content where it struck and sets cutShort, and a
// failing close, once all was read, changes nothing.
std::string readFileAsFarAsItGoes(Files& files, const std::string& name, int16_t position,
                                  std::size_t limit, bool& cutShort);
// Replaces a file's content so that, whatever fails, the file on disk is
// either the old one or the new one, whole (writeWholeFile in whole_file.h).
// A file that exists but may not be written still fails, as it would when
// written in place. A file that is a symbolic link is replaced only where the
// link leads to a regular file of the user's own in a directory no one else
// may write, and then in that directory; any other link fails (75), so that
// nothing is ever written through a link someone else planted. A new file
// gets 0644 through the umask. A failure goes to the error screen at
// position. The caller holds the directory's exclusive lock.
void replaceFile(Files& files, const std::string& name, const std::string& content,
                 int16_t position);
}  // namespace quorvale
