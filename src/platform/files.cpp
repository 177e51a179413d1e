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

namespace quorvale {

namespace {

class SystemFileCalls final : public OsFileCalls {
  public:
    int open(const std::string& path, int flags, int mode) override {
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
    int close(int fd) override { return ::close(fd); }
    int unlink(const std::string& path) override { return ::unlink(path.c_str()); }
    int access(const std::string& path, int mode) override { return ::access(path.c_str(), mode); }
    int fstat(int fd, struct stat& st) override { return ::fstat(fd, &st); }
    int lstat(const std::string& path, struct stat& st) override {
        return ::lstat(path.c_str(), &st);
    }
    int fchmod(int fd, unsigned mode) override { return ::fchmod(fd, mode); }
};

[[noreturn]] void fail(int error, int16_t position) {
    throw PlatformFailure{errorCodeForErrno(error), position, std::strerror(error)};
}

}  // namespace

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
        release();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void DirectoryLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

DirectoryLock lockDirectory(const std::string& directory, LockMode mode) {
    // Read-only suffices for flock, so a directory the user may only read
    // is locked as well; and no lock file is left anywhere.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return DirectoryLock{};
    const int operation = (mode == LockMode::shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    // A copy holds the lock for a read and a write of a small file. One
    // that holds it for longer is stuck or hostile: it is not waited for.
    constexpr int attempts = 500;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (::flock(fd, operation) == 0) return DirectoryLock{fd};
        if (errno != EWOULDBLOCK && errno != EINTR) break;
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
        const int error = errno;
        os.close(fd);
        fail(error, position);
    }
    if (!S_ISREG(st.st_mode)) {
        os.close(fd);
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
    cutShort = readToEnd(os, fd, content, limit) != ReadEnd::end;
    // The descriptor is released whatever close reports, and nothing read is lost.
    os.close(fd);
    return content;
}

namespace {

constexpr std::size_t randomLength = 6;
constexpr std::string_view nameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The temporary name is no longer than the file's own, so that a path that
// fits the system's limit for the file fits it for the temporary too.
std::string temporaryPrefix(const std::string& name) {
    const std::size_t kept = name.size() > randomLength + 1 ? name.size() - randomLength - 1 : 0;
    return name.substr(0, kept) + "~";
}

std::string temporaryName(const std::string& name) {
    unsigned char bytes[randomLength];
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // No random source: the clock and the process, told apart by O_EXCL anyway.
        static unsigned counter = 0;
        const unsigned long seed = static_cast<unsigned long>(::time(nullptr)) ^
                                   (static_cast<unsigned long>(::getpid()) << 8) ^
                                   (++counter * 2654435761u);
        for (std::size_t i = 0; i < randomLength; ++i)
            bytes[i] = static_cast<unsigned char>(seed >> (i * 5));
    }
    std::string result = temporaryPrefix(name);
    for (unsigned char b : bytes) result += nameCharacters[b % nameCharacters.size()];
    return result;
}

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ownedAndPrivate(const struct stat& st) {
    return st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Where a link in the place of the file may be followed: to a regular file
// of the user's own, in a directory of the user's own that no one else may
// write. The path of that file, or nothing.
std::optional<std::string> followableTarget(const std::string& path) {
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
    struct stat file {};
    if (::lstat(resolved, &file) != 0 || !S_ISREG(file.st_mode) || file.st_uid != ::geteuid())
        return std::nullopt;
    struct stat directory {};
    if (::stat(directoryOf(resolved).c_str(), &directory) != 0 || !S_ISDIR(directory.st_mode) ||
        !ownedAndPrivate(directory))
        return std::nullopt;
    return std::string(resolved);
}

}  // namespace

bool writeAll(OsFileCalls& os, int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long wrote = os.write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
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
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode & ~mask;
}

bool isTemporaryName(const std::string& entry, const std::string& name) {
    const std::string prefix = temporaryPrefix(name);
    if (entry.size() != prefix.size() + randomLength || !entry.starts_with(prefix)) return false;
    return entry.find_first_not_of(nameCharacters, prefix.size()) == std::string::npos;
}

void removeStaleTemporaries(const Files& files, const std::string& name) {
    const std::string directory = files.directory.empty() ? "." : files.directory;
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporaryName(entry->d_name, name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid())
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

void replaceFile(Files& files, const std::string& name, const std::string& content,
                 int16_t position) {
    OsFileCalls& os = *files.os;
    std::string path = dataPath(files, name);
    struct stat old {};
    bool exists = os.lstat(path, old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        const std::optional<std::string> target = followableTarget(path);
        if (!target) fail(ELOOP, position);
        path = *target;
        exists = os.lstat(path, old) == 0;
    }
    // A file that exists but is read-only keeps its protection: the rename
    // would otherwise replace it without asking.
    if (exists && os.access(path, W_OK) != 0) fail(errno, position);
    const mode_t mode = exists ? (old.st_mode & 07777) : modeThroughUmask(0644);
    const std::string directory = directoryOf(path);
    std::string temporary;
    int fd = -1;
    // A name taken (another copy's save, a file planted there) is passed over.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = directory + "/" + temporaryName(baseOf(path));
        fd = os.open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) fail(errno, position);
    auto abandon = [&](int error) {
        os.close(fd);
        os.unlink(temporary);
        fail(error, position);
    };
    if (!writeAll(os, fd, content)) abandon(errno);
    if (os.fchmod(fd, mode) != 0) abandon(errno);
    if (os.fsync(fd) != 0) abandon(errno);
    if (os.close(fd) != 0) {
        int error = errno;
        os.unlink(temporary);
        fail(error, position);
    }
    if (os.rename(temporary, path) != 0) {
        int error = errno;
        os.unlink(temporary);
        fail(error, position);
    }
    // The rename is made lasting by flushing the directory that holds it.
    flushDirectory(directory);
}

}  // namespace quorvale
