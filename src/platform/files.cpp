#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
};

[[noreturn]] void fail(int error, int16_t position) {
    throw PlatformFailure{errorCodeForErrno(error), position, std::strerror(error)};
}

}  // namespace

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

namespace {

int openForReading(Files& files, const std::string& name, int16_t position) {
    int fd = files.os->open(dataPath(files, name), O_RDONLY, 0);
    if (fd < 0) fail(errno, position);
    return fd;
}

// Appends the rest of an open file to content. False when a read fails;
// errno then says why.
bool readToEnd(OsFileCalls& os, int fd, std::string& content) {
    char buffer[4096];
    for (;;) {
        long got = os.read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) return true;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

}  // namespace

std::string readWholeFile(Files& files, const std::string& name, int16_t position) {
    OsFileCalls& os = *files.os;
    const int fd = openForReading(files, name, position);
    std::string content;
    if (!readToEnd(os, fd, content)) {
        int error = errno;
        os.close(fd);
        fail(error, position);
    }
    if (os.close(fd) != 0) fail(errno, position);
    return content;
}

std::string readFileAsFarAsItGoes(Files& files, const std::string& name, int16_t position,
                                  bool& cutShort) {
    OsFileCalls& os = *files.os;
    const int fd = openForReading(files, name, position);
    std::string content;
    cutShort = !readToEnd(os, fd, content);
    // The descriptor is released whatever close reports, and nothing read is lost.
    os.close(fd);
    return content;
}

void replaceFile(Files& files, const std::string& name, const std::string& content,
                 int16_t position) {
    OsFileCalls& os = *files.os;
    const std::string path = dataPath(files, name);
    // A file that exists but is read-only keeps its protection: the rename
    // would otherwise replace it without asking.
    if (os.access(path, F_OK) == 0 && os.access(path, W_OK) != 0) fail(errno, position);
    const std::string temporary = path + ".new";
    int fd = os.open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) fail(errno, position);
    auto abandon = [&](int error) {
        os.close(fd);
        os.unlink(temporary);
        fail(error, position);
    };
    std::size_t done = 0;
    while (done < content.size()) {
        long wrote = os.write(fd, content.data() + done, content.size() - done);
        if (wrote < 0) {
            if (errno == EINTR) continue;
            abandon(errno);
        }
        if (wrote == 0) abandon(ENOSPC);
        done += static_cast<std::size_t>(wrote);
    }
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
}

}  // namespace quorvale
