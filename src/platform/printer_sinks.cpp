#include "platform/printer_sinks.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failure.h"
#include "shell/error_positions.h"

namespace quorvale {

namespace {

// A spool file that cannot be opened is a printer that does not answer; a
// full disk is a printer out of paper; anything else a device error.
int16_t printerCodeForErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return ErrorCode::printerOutOfPaper;
        default: return ErrorCode::deviceIoError;
    }
}

[[noreturn]] void printerFails(int16_t code) {
    throw PlatformFailure{code, ErrorPosition::printerJobEnd};
}

bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t wrote = ::write(fd, data.data() + done, data.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

class FilePrinterSink final : public PrinterSink {
public:
    explicit FilePrinterSink(std::string path) : path_(std::move(path)) {}
    void printJob(const std::string& lines) override {
        int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) printerFails(ErrorCode::printerTimeout);
        struct stat before {};
        ::fstat(fd, &before);
        if (!writeAll(fd, lines) || ::fsync(fd) != 0) {
            const int error = errno;
            // Nothing half-written stays behind as if it had been printed.
            if (::ftruncate(fd, before.st_size) != 0) {
                // The job's partial lines stay; the failure is reported all the same.
            }
            ::close(fd);
            printerFails(printerCodeForErrno(error));
        }
        if (::close(fd) != 0) printerFails(printerCodeForErrno(errno));
    }

private:
    std::string path_;
};

class CommandPrinterSink final : public PrinterSink {
public:
    explicit CommandPrinterSink(std::string command) : command_(std::move(command)) {}
    void printJob(const std::string& lines) override {
        // The command is the user's own choice of printer: running it is the job.
        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) printerFails(ErrorCode::printerTimeout);
        pid_t child = ::fork();
        if (child < 0) {
            ::close(pipeFds[0]);
            ::close(pipeFds[1]);
            printerFails(ErrorCode::printerTimeout);
        }
        if (child == 0) {
            ::dup2(pipeFds[0], STDIN_FILENO);
            int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0) {
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
            }
            ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[0]);
        // A command that stops reading must not kill the program.
        struct sigaction ignore {}, previous {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &previous);
        const bool wrote = writeAll(pipeFds[1], lines);
        ::close(pipeFds[1]);
        ::sigaction(SIGPIPE, &previous, nullptr);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        if (!wrote || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            printerFails(ErrorCode::deviceIoError);
    }

private:
    std::string command_;
};

}  // namespace

std::unique_ptr<PrinterSink> makePrinterSink(const std::string& destination) {
    if (!destination.empty() && destination[0] == '|')
        return std::make_unique<CommandPrinterSink>(destination.substr(1));
    return std::make_unique<FilePrinterSink>(destination);
}

}  // namespace quorvale
