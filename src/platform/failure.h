#pragma once
// A failure of the machine (files, printer, arithmetic) that the program does
// not handle where it happens: it travels to the error screen, which shows the
// code and the position and restarts the program.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace quorvale {

// The error codes the error screen can show.
namespace ErrorCode {
inline constexpr int16_t illegalArgument = 5;
inline constexpr int16_t overflow = 6;
inline constexpr int16_t outOfMemory = 7;
inline constexpr int16_t divisionByZero = 11;
inline constexpr int16_t printerTimeout = 24;
inline constexpr int16_t printerOutOfPaper = 27;
inline constexpr int16_t fileNotFound = 53;
inline constexpr int16_t deviceIoError = 57;
inline constexpr int16_t diskFull = 61;
inline constexpr int16_t inputPastEnd = 62;
inline constexpr int16_t badFileName = 64;
inline constexpr int16_t tooManyFiles = 67;
inline constexpr int16_t deviceUnavailable = 68;
inline constexpr int16_t permissionDenied = 70;
inline constexpr int16_t diskNotReady = 71;
inline constexpr int16_t diskMediaError = 72;
inline constexpr int16_t pathFileAccessError = 75;
inline constexpr int16_t pathNotFound = 76;
}  // namespace ErrorCode

struct PlatformFailure {
    PlatformFailure() = default;
    PlatformFailure(int16_t code, int16_t position, std::string cause = {})
        : errorCode(code), errorPosition(position), cause(std::move(cause)) {}
    int16_t errorCode = 0;
    int16_t errorPosition = 0;
    // The system's own words for what went wrong ("No such file or
    // directory", "exit status 1"); empty where the code says it all. Only
    // the end-of-run report shows it, never the error screen.
    std::string cause;
};

// Every kind of failure the error screen showed in a run, in the order first
// shown, each with the number of times it was shown.
struct ShownFailure {
    PlatformFailure failure;
    int times = 0;
};
using FailureLog = std::vector<ShownFailure>;

// Counts a failure shown: one more of its kind (same code, position and
// cause), or a new kind.
void noteFailure(FailureLog& log, const PlatformFailure& failure);

}  // namespace quorvale
