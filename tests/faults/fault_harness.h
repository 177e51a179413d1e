#pragma once
// Runs the whole program on a key script over file calls that fail on
// demand, and keeps what is needed to judge each failure afterwards: where in
// the program it struck, what the screen showed next, and what LOCFILE.DAT
// held whenever it was replaced.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/program_session.h"
#include "platform/files.h"
#include "platform/forwarding_file_calls.h"
#include "platform/headless/headless_runner.h"
#include "platform/whole_file.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace quorvale::testing {

enum class Call { open, read, write, fsync, rename, close };
inline constexpr Call allCalls[] = {Call::open,  Call::read,   Call::write,
                                    Call::fsync, Call::rename, Call::close};
inline const char* callName(Call c) {
    static const char* names[] = {"open", "read", "write", "fsync", "rename", "close"};
    return names[static_cast<int>(c)];
}

// How a chosen use of a call fails.
enum class Mode {
    once,        // only that use fails (a passing fault such as EINTR)
    fromThenOn,  // that use and every later one fail (a disk gone bad)
    diskFills,   // writes only: that use writes half of its bytes, every later one fails
};

// Where in the program a file call was made, which decides who handles its failure.
enum class Stage {
    locationLoad,  // reading LOCFILE.DAT and writing it back at start-up: the editor opens
    locationSave,  // filing LOCFILE.DAT from the editor or the city list: the error screen
    cityOpen,      // opening CITY_LOC.DAT: the error screen
    cityRead,      // reading CITY_LOC.DAT's records: the reading ends
};

struct Injection {
    Call call;
    int use;
    Stage stage;
    int error;
    std::size_t snapshotsBefore;  // screens seen before the failure
};

class FaultyCalls final : public ForwardingFileCalls {
  public:
    Call failing = Call::open;
    int failAt = 0;  // 0: nothing fails, the calls are only counted and traced
    int error = EIO;
    Mode mode = Mode::once;
    const std::size_t* snapshotsTaken = nullptr;

    int uses[6] = {};
    std::vector<Injection> injections;
    std::string committed;   // LOCFILE.DAT's content after the last replacement
    std::string violations;  // anything that must never happen, as text
    bool runaway = false;

    int open(const std::string& path, int flags, int mode) override {
        const Stage stage = stageOfOpen(path, flags);
        if (fails(Call::open, stage)) return -1;
        const int fd = real().open(path, flags, mode);
        if (fd >= 0) {
            fds_[fd] = OpenFile{stage, path, isTemporary(path), "", ""};
            if (isTemporary(path)) lastTemporary_ = fd;
        }
        return fd;
    }
    long read(int fd, char* buffer, unsigned long size) override {
        if (fails(Call::read, fds_[fd].stage)) return -1;
        return real().read(fd, buffer, size);
    }
    long write(int fd, const char* buffer, unsigned long size) override {
        OpenFile& file = fds_[fd];
        if (file.temporary) file.intended = file.written + std::string(buffer, size);
        const bool filling = mode == Mode::diskFills && failing == Call::write && failAt > 0 &&
                             uses[static_cast<int>(Call::write)] + 1 == failAt;
        if (filling) {
            ++uses[static_cast<int>(Call::write)];
            size = size / 2;
        } else if (fails(Call::write, file.stage)) {
            return -1;
        }
        const long wrote = real().write(fd, buffer, size);
        if (wrote > 0) file.written.append(buffer, static_cast<std::size_t>(wrote));
        return wrote;
    }
    int fsync(int fd) override {
        // The flush itself cannot be observed by a test and costs milliseconds
        // on a real disk; only its failure matters here.
        return fails(Call::fsync, fds_[fd].stage) ? -1 : 0;
    }
    int rename(const std::string& from, const std::string& to) override {
        const OpenFile& file = fds_[lastTemporary_];
        if (fails(Call::rename, file.stage)) return -1;
        const std::string content = readFile(from);
        const int result = real().rename(from, to);
        if (result == 0) {
            if (content != file.intended)
                violations += "a part of the new content was put in place: " + content + "\n";
            committed = content;
        }
        return result;
    }
    int close(int fd) override {
        // The entry stays: the rename that follows the closing of a new
        // file still needs to know what was written to it.
        const Stage stage = fds_[fd].stage;
        // The descriptor is gone even when close reports an error, as on Linux.
        const int result = real().close(fd);
        return fails(Call::close, stage) ? -1 : result;
    }

  private:
    struct OpenFile {
        Stage stage = Stage::locationSave;
        std::string path;
        bool temporary = false;
        std::string written;   // the bytes that reached the file
        std::string intended;  // the whole content the program meant to write
    };
    static bool isTemporary(const std::string& path) {
        return isTemporaryName(path.substr(path.rfind('/') + 1), "LOCFILE.DAT");
    }
    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The write-back of a load follows the opening of LOCFILE.DAT for
    // reading; any other replacement of the file is a save.
    Stage stageOfOpen(const std::string& path, int flags) {
        if (path.ends_with("CITY_LOC.DAT")) return Stage::cityOpen;
        if (isTemporary(path)) {
            const Stage stage = loadPending_ ? Stage::locationLoad : Stage::locationSave;
            loadPending_ = false;
            return stage;
        }
        if ((flags & O_ACCMODE) == O_RDONLY && path.ends_with("LOCFILE.DAT")) loadPending_ = true;
        return Stage::locationLoad;
    }
    bool fails(Call call, Stage stage) {
        int& used = uses[static_cast<int>(call)];
        ++used;
        if (used > 10000) {
            // A retry loop that never ends: stop the run rather than the suite.
            runaway = true;
            throw ScriptExhausted{};
        }
        if (call != failing || failAt == 0) return false;
        if (mode == Mode::once ? used != failAt : used < failAt) return false;
        if (stage == Stage::cityOpen && call != Call::open) stage = Stage::cityRead;
        // A load that failed writes nothing back.
        if (stage == Stage::locationLoad) loadPending_ = false;
        injections.push_back({call, used, stage, error, snapshotsTaken ? *snapshotsTaken : 0});
        errno = error;
        return true;
    }
    std::map<int, OpenFile> fds_;
    int lastTemporary_ = -1;
    bool loadPending_ = false;
};

// What a person saw at one key wait or pause.
struct Seen {
    bool keyWait = false;
    std::string errorLine;  // row 25 from column 25 when it shows the error screen's line
    bool editorQuestion = false;
    bool cityList = false;
    bool splash = false;
};

struct FaultRun {
    std::vector<Seen> seen;
    int status = 0;  // 3 when the program waited for a key after the last one
    std::size_t keysLeft = 0;
};

inline std::string screenText(const PcTextScreen& s, int row, int column, std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += static_cast<char>(characterAt(s, row, column + static_cast<int>(i)));
    return text;
}

inline FaultRun runWithFaults(const TempDir& dir, FaultyCalls& os, PrinterSink& printer,
                              std::string_view script) {
    FaultRun result;
    std::size_t taken = 0;
    os.snapshotsTaken = &taken;
    HeadlessFrontend frontend(keysOf(script));
    ProgramSession session(
        frontend, frontend,
        {.dataDirectory = dir.path(), .printer = {}, .printerSink = &printer, .fileCalls = &os});
    const Machine& machine = session.machine();
    frontend.onSnapshot = [&](const std::string& reason, double) {
        const PcTextScreen& s = machine.text;
        Seen seen;
        seen.keyWait = reason == "key";
        if (screenText(s, 25, 25, 6) == "ERROR-") seen.errorLine = screenText(s, 25, 25, 56);
        seen.editorQuestion = screenText(s, 12, 13, 26) == "Edit Current Data or Enter";
        seen.cityList = screenText(s, 23, 10, 42) == "<PgDn> for more or enter number to select-";
        seen.splash = screenText(s, 5, 33, 14) == "WELCOME TO THE";
        result.seen.push_back(seen);
        ++taken;
    };
    result.status = session.run();
    result.keysLeft = frontend.keysLeft();
    os.snapshotsTaken = nullptr;
    return result;
}

// The error screen's line for a code and a position, each number with its blanks.
inline std::string errorLine(int code, int position) {
    std::string line =
        "ERROR-  " + std::to_string(code) + "  IN LINE  " + std::to_string(position) + " ";
    line.resize(56, ' ');
    return line;
}

}  // namespace quorvale::testing
