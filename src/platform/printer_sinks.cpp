#include "platform/printer_sinks.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/end_signal.h"
#include "platform/failure.h"
#include "platform/files.h"

namespace quorvale {

namespace {

// A full disk is a printer out of paper; anything else a device error.
int16_t printerCodeForErrno(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return ErrorCode::printerOutOfPaper;
        default:
            return ErrorCode::deviceIoError;
    }
}

[[noreturn]] void printerFails(int16_t code, int16_t position, std::string cause) {
    throw PlatformFailure{code, position, std::move(cause)};
}

// Appends each job to a spool file. A job that fails part way is cut off
// again, so the file never holds half a job as if it had been printed.
class FilePrinterSink final : public PrinterSink {
  public:
    FilePrinterSink(std::string path, PrinterErrorPositions positions, PrinterPath how)
        : path_(std::move(path)), positions_(positions), how_(how) {}
    ~FilePrinterSink() override { closeFile(); }

    void writeJobPart(const std::string& lines) override {
        if (fd_ < 0) {
            // A spool file that cannot be opened is a printer that does not answer.
            const int noLinks = how_ == PrinterPath::noLinks ? O_NOFOLLOW : 0;
            fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | noLinks, 0644);
            if (fd_ < 0)
                printerFails(ErrorCode::printerTimeout, positions_.write, std::strerror(errno));
            struct stat st {};
            jobStart_ = ::fstat(fd_, &st) == 0 ? st.st_size : 0;
        }
        if (!writeAll(systemFileCalls(), fd_, lines)) failJob(errno, positions_.write);
    }
    void finishJob() override {
        if (fd_ < 0) return;
        if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
            failJob(errno, positions_.jobEnd);
        closeFile();
    }
    void abandonJob() override {
        if (fd_ < 0) return;
        cutBack();
        closeFile();
    }

  private:
    void cutBack() {
        if (::ftruncate(fd_, jobStart_) != 0) {
            // Not a regular file (a device): there is nothing to take back.
        }
    }
    void closeFile() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    [[noreturn]] void failJob(int error, int16_t position) {
        cutBack();
        closeFile();
        printerFails(printerCodeForErrno(error), position, std::strerror(error));
    }
    std::string path_;
    PrinterErrorPositions positions_;
    PrinterPath how_;
    int fd_ = -1;
    off_t jobStart_ = 0;
};

// Spools each job to an unnamed temporary file, then gives it to the command
// on its standard input when the job ends. The command is the user's own
// choice of printer: running it is the job.
class CommandPrinterSink final : public PrinterSink {
  public:
    CommandPrinterSink(std::string command, PrinterErrorPositions positions)
        : command_(std::move(command)), positions_(positions) {}
    ~CommandPrinterSink() override { dropSpool(); }

    void writeJobPart(const std::string& lines) override {
        if (spool_ < 0) {
            // A TMPDIR that is missing or no directory is a printer that fails.
            std::error_code error;
            const std::filesystem::path directory = std::filesystem::temp_directory_path(error);
            if (error)
                printerFails(ErrorCode::deviceIoError, positions_.write,
                             "no folder for the job's spool file: " + error.message());
            std::string pattern = (directory / "quorvale-job-XXXXXX").string();
            spool_ = ::mkostemp(pattern.data(), O_CLOEXEC);
            if (spool_ < 0) {
                const int error = errno;
                printerFails(
                    printerCodeForErrno(error), positions_.write,
                    "cannot make the job's spool file: " + std::string(std::strerror(error)));
            }
            ::unlink(pattern.c_str());
        }
        if (!writeAll(systemFileCalls(), spool_, lines)) {
            const int error = errno;
            dropSpool();
            printerFails(printerCodeForErrno(error), positions_.write,
                         "cannot spool the job: " + std::string(std::strerror(error)));
        }
    }
    void finishJob() override {
        if (spool_ < 0) return;
        const int spool = spool_;
        spool_ = -1;
        const std::string failed = runCommand(spool);
        ::close(spool);
        if (!failed.empty()) printerFails(ErrorCode::deviceIoError, positions_.jobEnd, failed);
    }
    void abandonJob() override { dropSpool(); }

  private:
    void dropSpool() {
        if (spool_ >= 0) ::close(spool_);
        spool_ = -1;
    }
    // Runs the command on the job; empty when it succeeded, else what went wrong.
    std::string runCommand(int spool) {
        if (notedEndSignal() != 0) return "not run: the program is ending";
        if (::lseek(spool, 0, SEEK_SET) != 0) return std::strerror(errno);
        pid_t child = ::fork();
        if (child < 0) return std::strerror(errno);
        if (child == 0) {
            // A process group of its own, so that the whole command (a
            // pipeline, what its shell started) can be ended together.
            ::setpgid(0, 0);
            ::dup2(spool, STDIN_FILENO);
            int devNull = ::open("/dev/null", O_WRONLY);
            if (devNull >= 0) {
                ::dup2(devNull, STDOUT_FILENO);
                ::dup2(devNull, STDERR_FILENO);
            }
            ::signal(SIGPIPE, SIG_DFL);
            ::signal(SIGXFSZ, SIG_DFL);
            ::execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::setpgid(child, child);
        // Looked at every 10 ms rather than waited for: an end signal that
        // came just before the wait would not break it off.
        int status = 0;
        for (;;) {
            const pid_t ended = ::waitpid(child, &status, WNOHANG);
            if (ended == child) break;
            if (ended < 0 && errno != EINTR) return std::strerror(errno);
            // The program is asked to end: the command goes with it, at once,
            // by the same signal, and the program ends at its next wait.
            if (const int signal = notedEndSignal(); signal != 0) {
                endCommand(child, signal);
                return "ended with the program";
            }
            const timespec pause{0, 10'000'000};
            ::nanosleep(&pause, nullptr);
        }
        if (WIFEXITED(status)) {
            const int code = WEXITSTATUS(status);
            if (code == 0) return {};
            if (code == 127) return "command not found (exit status 127)";
            return "exit status " + std::to_string(code);
        }
        if (WIFSIGNALED(status)) {
            const char* name = ::strsignal(WTERMSIG(status));
            return std::string("ended by signal ") + std::to_string(WTERMSIG(status)) +
                   (name ? std::string(" (") + name + ")" : std::string());
        }
        return "ended abnormally";
    }
    // Sends the command's process group the signal, and SIGKILL after a
    // second if it is still there.
    static void endCommand(pid_t child, int signal) {
        ::kill(-child, signal);
        ::kill(-child, SIGCONT);
        for (int waited_ms = 0; waited_ms < 1000; waited_ms += 10) {
            const pid_t ended = ::waitpid(child, nullptr, WNOHANG);
            if (ended == child || (ended < 0 && errno != EINTR)) return;
            const timespec pause{0, 10'000'000};
            ::nanosleep(&pause, nullptr);
        }
        ::kill(-child, SIGKILL);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    std::string command_;
    PrinterErrorPositions positions_;
    int spool_ = -1;
};

}  // namespace

std::unique_ptr<PrinterSink> makePrinterSink(const std::string& destination,
                                             PrinterErrorPositions positions, PrinterPath path) {
    if (!destination.empty() && destination[0] == '|')
        return std::make_unique<CommandPrinterSink>(destination.substr(1), positions);
    return std::make_unique<FilePrinterSink>(destination, positions, path);
}

}  // namespace quorvale
