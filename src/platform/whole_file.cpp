#include "platform/whole_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>
#include <streambuf>
#include <string_view>
#include <vector>

namespace quorvale {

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

// A stream buffer onto a descriptor, through the file calls, that keeps
// the first error.
class DescriptorBuffer : public std::streambuf {
  public:
    DescriptorBuffer(OsFileCalls& os, int fd) : os_(os), fd_(fd), buffer_(1 << 16) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    int error() const { return error_; }

  protected:
    int_type overflow(int_type ch) override {
        if (!drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }
    int sync() override { return drain() ? 0 : -1; }

  private:
    bool drain() {
        const std::string_view pending(pbase(), std::size_t(pptr() - pbase()));
        if (error_ == 0 && !pending.empty() && !writeAll(os_, fd_, pending)) error_ = errno;
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0;
    }

    OsFileCalls& os_;
    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
};

// What write puts on a stream onto fd: 0, or the first error.
int streamOnto(OsFileCalls& os, int fd, const std::function<void(std::ostream&)>& write) {
    DescriptorBuffer buffer(os, fd);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    if (buffer.error() != 0) return buffer.error();
    return out ? 0 : EIO;
}

// The temporary file being written, for a signal handler: set while it
// exists, its path in a buffer of its own.
char pendingPath[PATH_MAX + 1];
std::atomic<bool> pending{false};

void holdPending(const std::string& path) {
    if (path.size() > PATH_MAX) return;
    pending.store(false);
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
    pending.store(true);
}

void releasePending() { pending.store(false); }

// A device, a pipe or a socket is written as it is: nothing to create, and
// nothing of it cut (a pipe or a terminal has nothing to cut anyway).
int writeThrough(OsFileCalls& os, const std::string& path,
                 const std::function<void(std::ostream&)>& write) {
    const int fd = os.open(path, O_WRONLY, 0);
    if (fd < 0) return errno;
    int error = 0;
    try {
        error = streamOnto(os, fd, write);
    } catch (...) {
        os.close(fd);
        throw;
    }
    if (os.close(fd) != 0 && error == 0) error = errno;
    return error;
}

}  // namespace

int writeWholeFile(OsFileCalls& os, const std::string& given, const WholeWriteRules& rules,
                   const std::function<void(std::ostream&)>& write) {
    std::string path = given;
    struct stat old {};
    bool exists = os.lstat(path, old) == 0;
    if (exists && rules.existing == Existing::keep) return 0;
    if (exists && S_ISLNK(old.st_mode)) {
        if (rules.links == LinkRule::refuse) return ELOOP;
        const std::optional<std::string> target = followableTarget(path);
        if (!target) return ELOOP;
        path = *target;
        exists = os.lstat(path, old) == 0;
    }
    if (exists && S_ISDIR(old.st_mode)) return EISDIR;
    if (exists && !S_ISREG(old.st_mode) && rules.notRegular == NotRegular::writeThrough)
        return writeThrough(os, path, write);
    // A file that exists but is read-only keeps its protection: the rename
    // would otherwise replace it without asking.
    if (exists && os.access(path, W_OK) != 0) return errno;
    const mode_t mode = exists ? (old.st_mode & 07777) : rules.newMode;
    const std::string directory = directoryOf(path);
    std::string temporary;
    int fd = -1;
    // A name taken (another copy's write, a file planted there) is passed over.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = directory + "/" + temporaryName(baseOf(path));
        fd = os.open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return errno;
    // Held until the temporary is renamed or removed: removeAbandonedTemporaries
    // passes over it while this write goes on.
    ::flock(fd, LOCK_EX | LOCK_NB);
    holdPending(temporary);
    const auto abandon = [&](int error) {
        os.close(fd);
        os.unlink(temporary);
        releasePending();
        return error;
    };
    int error = 0;
    try {
        error = streamOnto(os, fd, write);
    } catch (...) {
        abandon(0);
        throw;
    }
    if (error != 0) return abandon(error);
    if (os.fchmod(fd, mode) != 0) return abandon(errno);
    if (os.fsync(fd) != 0) return abandon(errno);
    if (os.close(fd) != 0) {
        error = errno;
        os.unlink(temporary);
        releasePending();
        return error;
    }
    if (rules.existing == Existing::keep) {
        // Linked in rather than renamed, so that a file that appeared
        // meanwhile (another copy's) is kept too.
        error = os.link(temporary, path) != 0 && errno != EEXIST ? errno : 0;
        os.unlink(temporary);
        releasePending();
        if (error != 0) return error;
    } else if (os.rename(temporary, path) != 0) {
        error = errno;
        os.unlink(temporary);
        releasePending();
        return error;
    }
    releasePending();
    // The rename is made lasting by flushing the directory that holds it.
    flushDirectory(directory);
    return 0;
}

int writeToDescriptor(OsFileCalls& os, int fd, const std::function<void(std::ostream&)>& write) {
    return streamOnto(os, fd, write);
}

void removeTemporaryInProgress() {
    if (pending.load()) ::unlink(pendingPath);
}

void removeAbandonedTemporaries(const std::string& path) {
    const std::string directory = directoryOf(path);
    const std::string name = baseOf(path);
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporaryName(entry->d_name, name)) continue;
        const int fd = ::openat(::dirfd(listing), entry->d_name,
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A regular file of the user's own that no write holds.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(listing);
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

}  // namespace quorvale
