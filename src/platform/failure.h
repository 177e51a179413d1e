#pragma once
// A failure of the machine (files, printer, arithmetic) that the program does
// not handle where it happens: it travels to the error screen, which shows the
// code and the position and restarts the program.
#include <cstdint>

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
    int16_t errorCode = 0;
    int16_t errorPosition = 0;
};

}  // namespace quorvale
