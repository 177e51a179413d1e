#pragma once
// The PC keyboard as the program sees it: a queue of key presses, each an
// ordinary byte or NUL followed by a PC scan code.
#include <cstdint>
#include <string>

namespace quorvale {

struct KeyPress {
    bool extended = false;
    uint8_t code = 0;  // the character, or the scan code of an extended key
    bool operator==(const KeyPress&) const = default;
    // The key as the PC delivered it: one character, or NUL and the scan code.
    std::string sequence() const {
        return extended ? std::string{'\0', static_cast<char>(code)}
                        : std::string(1, static_cast<char>(code));
    }
};

inline constexpr KeyPress charKey(uint8_t c) { return {false, c}; }
inline constexpr KeyPress extKey(uint8_t scan) { return {true, scan}; }

namespace ScanCode {
inline constexpr uint8_t shiftTab = 15;
inline constexpr uint8_t f1 = 59;  // F1 to F10 are 59 to 68
inline constexpr uint8_t f10 = 68;
inline constexpr uint8_t home = 71;
inline constexpr uint8_t up = 72;
inline constexpr uint8_t pgUp = 73;
inline constexpr uint8_t left = 75;
inline constexpr uint8_t right = 77;
inline constexpr uint8_t end = 79;
inline constexpr uint8_t down = 80;
inline constexpr uint8_t pgDn = 81;
inline constexpr uint8_t ins = 82;
inline constexpr uint8_t del = 83;
inline constexpr uint8_t ctrlLeft = 115;
inline constexpr uint8_t f11 = 133;
inline constexpr uint8_t f12 = 134;
}  // namespace ScanCode

// The program ends at once, as through "EXIT TO DOS -" (a closed window, a
// hang-up of the terminal).
struct EndOfProgram {};

class Keyboard {
  public:
    virtual ~Keyboard() = default;
    // Waits, without a time limit and without echo, for the next key press.
    // The frontend shows the screen as it stands before it waits.
    virtual KeyPress waitKey() = 0;
};

}  // namespace quorvale
