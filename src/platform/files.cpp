/*
 * Reads and replaces small files whole, and locks the directory that holds them. Reading, writing
 * and replacing go through the OsFileCalls interface, while the directory locks, the directory
 * flush and the umask call the system directly. A reader opens through openForReading, which lets
 * only regular files past, and then collects the bytes with readToEnd. Failures travel as errno
 * values until fail() turns them into a thrown PlatformFailure, so errno is saved before any
 * clean-up call that could change it.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/failure.h"
#include "platform/whole_file.h"

namespace quorvale {

namespace {

class SystemFileCalls final : public OsFileCalls {
  public:
    int open(const std::string& path, int flags, int mode) override {
        // O_CLOEXEC is added to each open here, so that a program started by this one does not
        // inherit the descriptor.
        return ::open(path.c_str(), flags | O_CLOEXEC, mode);
    }
    long read(int fd, char* buffer, unsigned long size) override {
        return ::read(fd, buffer, size);
    }
    long write(int fd, const char* buffer, unsigned long size) override {
        return ::write(fd, buffer, size);
    }
    int fsync(int fd) override { return ::fsync(fd); }
    int rename(const std::string& from, const std::string& to) override {
        return ::rename(from.c_str(), to.c_str());
    }
    int link(const std::string& from, const std::string& to) override {
        return ::link(from.c_str(), to.c_str());
    }
    int close(int fd) override { return ::close(fd); }
    int unlink(const std::string& path) override { return ::unlink(path.c_str()); }
    int access(const std::string& path, int mode) override { return ::access(path.c_str(), mode); }
    int fstat(int fd, struct stat& st) override { return ::fstat(fd, &st); }
    int lstat(const std::string& path, struct stat& st) override {
        return ::lstat(path.c_str(), &st);
    }
    int fchmod(int fd, unsigned mode) override { return ::fchmod(fd, mode); }
};

// Takes the error as an argument rather than reading errno itself, so a caller can save the value,
// close its descriptor and only then throw.
[[noreturn]] void fail(int error, int16_t position) {
    throw PlatformFailure{errorCodeForErrno(error), position, std::strerror(error)};
}

}  // namespace

// Content already in the string counts towards the limit and must not exceed it on entry, or the
// subtraction for room would wrap round. Room is then at least 1, so a read of 0 bytes can only
// mean the end of the file. With a limit of 10 and 10 bytes held, room is 1: a read of 0 gives
// end, while a read of 1 makes 11 bytes, which are cut back to 10 and reported as limit.
ReadEnd readToEnd(OsFileCalls& os, int fd, std::string& content, std::size_t limit) {
    char buffer[4096];
    for (;;) {
        // One byte past the limit tells a file of exactly the limit from a longer one.
        const std::size_t room = limit + 1 - content.size();
        long got = os.read(fd, buffer, std::min(sizeof buffer, room));
        if (got < 0) {
            if (errno == EINTR) continue;
            return ReadEnd::failed;
        }
        if (got == 0) return ReadEnd::end;
        content.append(buffer, static_cast<std::size_t>(got));
        if (content.size() > limit) {
            content.resize(limit);
            return ReadEnd::limit;
        }
    }
}

OsFileCalls& systemFileCalls() {
    static SystemFileCalls calls;
    return calls;
}

// Several errno values share one code, and one not listed becomes deviceIoError. EFBIG stands with
// the full disk, which is also how readWholeFile reports a file over its limit.
int16_t errorCodeForErrno(int error) {
    switch (error) {
        case ENOENT:
            return ErrorCode::fileNotFound;
        case ENOTDIR:
            return ErrorCode::pathNotFound;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ErrorCode::diskFull;
        case EACCES:
        case EPERM:
        case EROFS:
        case ETXTBSY:
            return ErrorCode::permissionDenied;
        case EISDIR:
        case ELOOP:
            return ErrorCode::pathFileAccessError;
        case ENAMETOOLONG:
        case EINVAL:
            return ErrorCode::badFileName;
        case EMFILE:
        case ENFILE:
            return ErrorCode::tooManyFiles;
        case ENXIO:
        case ENODEV:
        case ENOMEDIUM:
            return ErrorCode::deviceUnavailable;
        case EAGAIN:
        case EBUSY:
            return ErrorCode::diskNotReady;
        case ENOMEM:
            return ErrorCode::outOfMemory;
        case EIO:
        default:
            return ErrorCode::deviceIoError;
    }
}

std::string dataPath(const Files& files, const std::string& name) {
    if (files.directory.empty()) return name;
    return files.directory + "/" + name;
}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far is dropped before the other one is taken over. The source is then
        // set to -1, so that just one handle closes the descriptor.
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// Closing the descriptor gives up the flock with it. Setting -1 makes a second call, or the
// destructor after an explicit release, do nothing.
void DirectoryLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

DirectoryLock lockDirectory(const std::string& directory, LockMode mode) {
    // Read-only suffices for flock, so a directory the user may only read
    // is locked as well; and no lock file is left anywhere.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return DirectoryLock{};
    // LOCK_NB makes flock return at once when another holder is in the way, which leaves the
    // length of the wait to the loop below.
    const int operation = (mode == LockMode::shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    // A copy holds the lock for a read and a write of a small file. One
    // that holds it for longer is stuck or hostile: it is not waited for.
    constexpr int attempts = 500;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (::flock(fd, operation) == 0) return DirectoryLock{fd};
        // Only a lock held elsewhere or an interrupted call is worth another try; any other error
        // would come back the same, so the loop ends and an empty handle is returned.
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        // 10 ms between tries: 500 of them make about 5 seconds at the longest.
        const timespec wait{0, 10'000'000};
        ::nanosleep(&wait, nullptr);
    }
    ::close(fd);
    return DirectoryLock{};
}

DirectoryLock lockDataDirectory(const Files& files, LockMode mode) {
    return lockDirectory(files.directory.empty() ? "." : files.directory, mode);
}

namespace {

// Opens a file for reading only when it is a regular file: O_NONBLOCK so
// that a FIFO cannot hold up the opening, then fstat before any read.
int openForReading(Files& files, const std::string& name, int16_t position) {
    OsFileCalls& os = *files.os;
    const int fd = os.open(dataPath(files, name), O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) fail(errno, position);
    struct stat st {};
    if (os.fstat(fd, st) != 0) {
        // close may overwrite errno, so the cause is kept first.
        const int error = errno;
        os.close(fd);
        fail(error, position);
    }
    if (!S_ISREG(st.st_mode)) {
        os.close(fd);
        // No system call failed here, so an errno value is chosen to select the code: EISDIR
        // becomes 75 and ENXIO becomes 68.
        fail(S_ISDIR(st.st_mode) ? EISDIR : ENXIO, position);
    }
    return fd;
}

}  // namespace

std::string readWholeFile(Files& files, const std::string& name, int16_t position,
                          std::size_t limit) {
    OsFileCalls& os = *files.os;
    const int fd = openForReading(files, name, position);
    std::string content;
    const ReadEnd end = readToEnd(os, fd, content, limit);
    if (end != ReadEnd::end) {
        // Reaching the limit sets no errno, so EFBIG is supplied; after a failed read errno is
        // still the one read left, and it must be taken before close.
        const int error = end == ReadEnd::limit ? EFBIG : errno;
        os.close(fd);
        fail(error, position);
    }
    if (os.close(fd) != 0) fail(errno, position);
    return content;
}

std::string readFileAsFarAsItGoes(Files& files, const std::string& name, int16_t position,
                                  std::size_t limit, bool& cutShort) {
    OsFileCalls& os = *files.os;
    const int fd = openForReading(files, name, position);
    std::string content;
    // A failed read and a reached limit both count as cut short; the bytes gathered before either
    // are returned.
    cutShort = readToEnd(os, fd, content, limit) != ReadEnd::end;
    // The descriptor is released whatever close reports, and nothing read is lost.
    os.close(fd);
    return content;
}

// A short write moves done forward and the loop sends the rest: if 4 of 10 bytes are taken, the
// next call starts at byte 4 with 6 to go. Empty input succeeds without a call.
bool writeAll(OsFileCalls& os, int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long wrote = os.write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            // A write that returns 0 does not set errno, so without this the caller would report a
            // stale value.
            if (wrote == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

void flushDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

mode_t modeThroughUmask(mode_t mode) {
    // The umask can be read only by setting a new one, so the second call puts the old one back at
    // once. With a mask of 027, a mode of 0644 comes out as 0640.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode & ~mask;
}

void replaceFile(Files& files, const std::string& name, const std::string& content,
                 int16_t position) {
    WholeWriteRules rules;
    rules.links = LinkRule::followOwn;
    rules.newMode = modeThroughUmask(0644);
    // The writer returns 0 or an errno value instead of throwing, so the failure is turned into
    // the error-screen code here, with the caller's position.
    const int error = writeWholeFile(*files.os, dataPath(files, name), rules,
                                     [&](std::ostream& out) { out << content; });
    if (error != 0) fail(error, position);
}

}  // namespace quorvale
