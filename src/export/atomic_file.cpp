/*
 * Runs a caller's writer against a stream on a file descriptor and lets the result replace the
 * target only after every step has succeeded. The path is first resolved and examined: a directory
 * is refused, a special file is written in place, and the rest goes through a temporary file. That
 * file is written, given its mode, synced, closed and renamed, in this order. The first failure
 * stops the later steps and supplies the error text.
 */
#include "export/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <streambuf>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace quorvale::exporting {

namespace {

// A stream buffer onto a file descriptor that remembers the first error.
class FdBuffer : public std::streambuf {
  public:
    // The descriptor is borrowed: the buffer neither closes it nor flushes on destruction, so
    // flushAll must run before the buffer goes.
    explicit FdBuffer(int fd) : fd_(fd), buffer_(1 << 16) {
        setp(buffer_.data(), buffer_.data() + buffer_.size());
    }
    ~FdBuffer() override = default;
    int error() const { return error_; }
    bool flushAll() { return sync() == 0; }

  protected:
    int_type overflow(int_type ch) override {
        // Called with the buffer full; after a successful drain it is empty, so there is room for
        // ch.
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
        // After the first error nothing more is written and later text is dropped, so error_ keeps
        // the original cause.
        if (error_ == 0 && !quorvale::writeAll(systemFileCalls(), fd_, pending)) error_ = errno;
        setp(buffer_.data(), buffer_.data() + buffer_.size());
        return error_ == 0;
    }

    int fd_;
    std::vector<char> buffer_;
    int error_ = 0;
};

std::string failure(const std::string& path, const char* doing, int error) {
    return "cannot " + std::string(doing) + " " + path + ": " + std::strerror(error);
}

bool writeAll(int fd, const std::function<void(std::ostream&)>& write, int& error) {
    FdBuffer buffer(fd);
    std::ostream out(&buffer);
    write(out);
    out.flush();
    // flush does nothing on a stream already in a failed state; this call drains the buffer
    // regardless.
    buffer.flushAll();
    error = buffer.error();
    // The writer may have set the stream's fail state without any failed system call; EIO then
    // stands in for the missing errno.
    if (error == 0 && !out) error = EIO;
    return error == 0;
}

bool writeDirectly(const std::string& path, const std::function<void(std::ostream&)>& write,
                   std::string& whyNot) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) {
        whyNot = failure(path, "open", errno);
        return false;
    }
    int error = 0;
    const bool written = writeAll(fd, write, error);
    // A close can report a late write error, but it must not replace an earlier one.
    if (::close(fd) != 0 && written) error = errno;
    if (error != 0) {
        whyNot = failure(path, "write", error);
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write,
                         std::string& whyNot) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // rename would replace the link itself, so the target becomes the file that it names.
    if (fs::is_symlink(fs::symlink_status(target, ec))) {
        const fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        whyNot = failure(path, "write", EISDIR);
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) return writeDirectly(path, write, whyNot);

    // The temporary file shares the target's directory because rename cannot cross file systems.
    // For "out.txt" the template is "./.out.txt.XXXXXX", and mkstemp fills in the X's in place.
    const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (directory / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        whyNot = failure(path, "write", errno);
        return false;
    }
    // Whatever happens from here on, a temporary file not renamed goes.
    struct Remove {
        // Refers to the string that mkstemp has filled in, which is declared earlier and so
        // outlives this guard.
        const std::string& name;
        bool keep = false;
        ~Remove() {
            if (!keep) ::unlink(name.c_str());
        }
    } remove{temporary};

    int error = 0;
    bool ok = false;
    try {
        ok = writeAll(fd, write, error);
    } catch (...) {
        ::close(fd);
        // The guard removes the file as the exception passes, but the descriptor has to be closed
        // by hand.
        throw;
    }
    // mkstemp creates the file for its owner alone, so it takes the old file's permission bits, or
    // for a new file the usual ones under the umask.
    if (ok && ::fchmod(fd, exists ? (existing.st_mode & 07777) : modeThroughUmask(0666)) != 0) {
        error = errno;
        ok = false;
    }
    // The contents must be on the disk before the rename, or a crash could leave the new name on
    // an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        error = errno;
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = errno;
        ok = false;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
        ok = false;
    }
    if (!ok) {
        whyNot = failure(path, "write", error);
        return false;
    }
    // The temporary name is gone after the rename, so the guard must not unlink it.
    remove.keep = true;
    // The rename itself reaches the disk with the directory.
    flushDirectory(directory.string());
    return true;
}

}  // namespace quorvale::exporting
