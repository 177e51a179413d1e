#pragma once
// Turns the bytes a terminal sends into the key presses of a PC keyboard: an
// ordinary character, or NUL and a PC scan code. It does no I/O and reads no
// clock; the caller passes the time the bytes arrived, so the decoder can be
// tested on byte strings with a made-up time.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace quorvale {

// A lone Esc is only the Esc key once this long has passed without the '['
// or 'O' that would make it the start of a key's escape sequence.
inline constexpr int64_t escapeWait_ms = 50;
// A sequence left unfinished this long is broken (a lost byte, a mangled
// line): it is dropped, so its bytes never arrive as typed characters.
inline constexpr int64_t sequenceWait_ms = 200;

// An answer of the terminal to a query, kept apart from the keys: the
// device attributes (ESC [ ? ... c, kind 'c'), a window report (ESC [ ... t,
// kind 't'), the state of a private mode (ESC [ ? ... $ y, kind 'y'), the
// terminal's name and version (ESC P > | ... ESC \, kind '|') or an APC
// string (ESC _ ... ESC \, kind '_'). text holds what stands between the
// introducer (and the ? or >|) and the final byte or terminator ($ y: both).
struct TerminalReport {
    char kind = 0;
    std::string text;
    bool operator==(const TerminalReport&) const = default;
};

class KeyDecoder {
  public:
    // Bytes read from the terminal at one moment.
    void feed(std::string_view bytes, int64_t now_ms);
    // To be called when no byte came by deadline(): a lone Esc becomes the
    // Esc key, a broken sequence is dropped.
    void expire(int64_t now_ms);
    // The time at which expire() has work to do, if any.
    std::optional<int64_t> deadline() const;

    bool hasKey() const { return !keys_.empty(); }
    std::optional<KeyPress> nextKey();
    std::optional<TerminalReport> nextReport();

  private:
    enum class State {
        ground,
        escape,         // after ESC
        csi,            // after ESC [
        linuxFunction,  // after ESC [ [ (the Linux console's F1 to F5)
        ss3,            // after ESC O
        string,         // inside a terminal report (OSC, DCS, APC ...), up to BEL or ESC backslash
        stringEscape,   // ESC inside such a report
        utf8,           // inside a multi-byte character
    };

    void feedByte(uint8_t byte, int64_t now_ms);
    // One byte in each state.
    void ground(uint8_t byte, int64_t now_ms);
    void afterEscape(uint8_t byte, int64_t now_ms);
    void inCsi(uint8_t byte, int64_t now_ms);
    void inLinuxFunction(uint8_t byte, int64_t now_ms);
    void inSs3(uint8_t byte, int64_t now_ms);
    void inString(uint8_t byte);
    void inStringEscape(uint8_t byte, int64_t now_ms);
    void inUtf8(uint8_t byte, int64_t now_ms);
    void broken(uint8_t byte, int64_t now_ms);
    void finishCsi(uint8_t final);
    void finishSs3(uint8_t final);
    void finishUtf8();
    void finishString();
    void addReport(char kind, std::string text);
    void push(KeyPress key) { keys_.push_back(key); }
    void reset() {
        state_ = State::ground;
        sequence_.clear();
    }

    State state_ = State::ground;
    std::string sequence_;  // parameter and intermediate bytes of a CSI or SS3, or a string's text
    uint8_t introducer_ = 0;  // of the string being read: ']', 'P', '_' ...
    char32_t codePoint_ = 0;
    int utf8Left_ = 0;
    int64_t since_ms_ = 0;  // when the last byte of the pending sequence arrived
    std::deque<KeyPress> keys_;
    std::deque<TerminalReport> reports_;
};

}  // namespace quorvale
