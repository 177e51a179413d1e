#include "platform/terminal/key_decoder.h"

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "platform/pc_keyboard.h"

namespace quorvale {

namespace {

constexpr uint8_t esc = 0x1B;

// An xterm modifier parameter is 1 plus a bit set: 1 Shift, 2 Alt, 4 Ctrl.
// The program has no Alt keys, so Alt is let go.
KeyPress modified(uint8_t scan, int modifier) {
    const int bits = modifier > 1 ? modifier - 1 : 0;
    return pcExtendedKey(scan, (bits & 1) != 0, (bits & 4) != 0);
}

// The keys of "ESC [ n ~" (and of rxvt's ESC [ n ^, $, @), by n.
std::optional<uint8_t> tildeKey(int n) {
    switch (n) {
        case 1:
        case 7:
            return ScanCode::home;
        case 2:
            return ScanCode::ins;
        case 3:
            return ScanCode::del;
        case 4:
        case 8:
            return ScanCode::end;
        case 5:
            return ScanCode::pgUp;
        case 6:
            return ScanCode::pgDn;
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return static_cast<uint8_t>(ScanCode::f1 + n - 11);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return static_cast<uint8_t>(ScanCode::f1 + 5 + n - 17);
        case 23:
            return ScanCode::f11;
        case 24:
            return ScanCode::f12;
        default:
            return std::nullopt;
    }
}

// The keys that end in a letter, in both CSI and SS3 form.
std::optional<uint8_t> letterKey(uint8_t final) {
    switch (final) {
        case 'A':
            return ScanCode::up;
        case 'B':
            return ScanCode::down;
        case 'C':
            return ScanCode::right;
        case 'D':
            return ScanCode::left;
        case 'H':
            return ScanCode::home;
        case 'F':
            return ScanCode::end;
        case 'P':
        case 'Q':
        case 'R':
        case 'S':
            return static_cast<uint8_t>(ScanCode::f1 + final - 'P');
        default:
            return std::nullopt;
    }
}

// rxvt's arrows: ESC [ a to d with Shift, ESC O a to d with Ctrl.
std::optional<uint8_t> rxvtArrow(uint8_t final) {
    switch (final) {
        case 'a':
            return ScanCode::up;
        case 'b':
            return ScanCode::down;
        case 'c':
            return ScanCode::right;
        case 'd':
            return ScanCode::left;
        default:
            return std::nullopt;
    }
}

// Parameters such as "1;5"; empty ones read as 0. Nothing for a parameter
// text that holds anything else (sub-parameters, private markers).
std::optional<std::vector<int>> parameters(const std::string& text) {
    std::vector<int> values{0};
    for (char ch : text) {
        if (ch == ';') {
            values.push_back(0);
        } else if (ch >= '0' && ch <= '9') {
            if (values.back() < 10000) values.back() = values.back() * 10 + (ch - '0');
        } else {
            return std::nullopt;
        }
    }
    return values;
}

bool allDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char ch : text)
        if (ch < '0' || ch > '9') return false;
    return true;
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, int64_t now_ms) {
    expire(now_ms);
    for (char ch : bytes) feedByte(static_cast<uint8_t>(ch), now_ms);
}

void KeyDecoder::expire(int64_t now_ms) {
    const auto due = deadline();
    if (!due || now_ms < *due) return;
    if (state_ == State::escape) push(charKey(esc));
    reset();
}

std::optional<int64_t> KeyDecoder::deadline() const {
    switch (state_) {
        case State::ground:
            return std::nullopt;
        case State::escape:
            return since_ms_ + escapeWait_ms;
        default:
            return since_ms_ + sequenceWait_ms;
    }
}

std::optional<KeyPress> KeyDecoder::nextKey() {
    if (keys_.empty()) return std::nullopt;
    KeyPress key = keys_.front();
    keys_.pop_front();
    return key;
}

void KeyDecoder::feedByte(uint8_t byte, int64_t now_ms) {
    since_ms_ = now_ms;
    switch (state_) {
        case State::ground:
            ground(byte, now_ms);
            return;
        case State::escape:
            afterEscape(byte, now_ms);
            return;
        case State::csi:
            inCsi(byte, now_ms);
            return;
        case State::linuxFunction:
            inLinuxFunction(byte, now_ms);
            return;
        case State::ss3:
            inSs3(byte, now_ms);
            return;
        case State::string:
            inString(byte);
            return;
        case State::stringEscape:
            inStringEscape(byte, now_ms);
            return;
        case State::utf8:
            inUtf8(byte, now_ms);
            return;
    }
}

void KeyDecoder::afterEscape(uint8_t byte, int64_t now_ms) {
    switch (byte) {
        case '[':
            state_ = State::csi;
            return;
        case 'O':
            state_ = State::ss3;
            return;
        case ']':  // OSC
        case 'P':  // DCS
        case '_':  // APC (the kitty terminal's graphics replies)
        case '^':  // PM
        case 'X':  // SOS
            state_ = State::string;
            introducer_ = byte;
            return;
        case esc:  // Esc, and perhaps the start of a sequence
            push(charKey(esc));
            return;
        default:  // no Alt keys here: Esc, then the byte
            push(charKey(esc));
            reset();
            ground(byte, now_ms);
            return;
    }
}

void KeyDecoder::inCsi(uint8_t byte, int64_t now_ms) {
    if (sequence_.empty() && byte == '[') {
        state_ = State::linuxFunction;
    } else if (byte == '$' && allDigits(sequence_)) {
        finishCsi(byte);  // rxvt's Shift+Ins and the like end in '$'
    } else if (byte >= 0x20 && byte <= 0x3F) {
        if (sequence_.size() < 64) sequence_ += static_cast<char>(byte);
    } else if (byte >= 0x40 && byte <= 0x7E) {
        finishCsi(byte);
    } else {
        broken(byte, now_ms);
    }
}

void KeyDecoder::inLinuxFunction(uint8_t byte, int64_t now_ms) {
    if (byte >= 'A' && byte <= 'E') {
        push(extKey(static_cast<uint8_t>(ScanCode::f1 + byte - 'A')));
        reset();
    } else if (byte >= 0x40 && byte <= 0x7E) {
        reset();
    } else {
        broken(byte, now_ms);
    }
}

void KeyDecoder::inSs3(uint8_t byte, int64_t now_ms) {
    if ((byte >= '0' && byte <= '9') || byte == ';') {
        if (sequence_.size() < 64) sequence_ += static_cast<char>(byte);
    } else if (byte >= 0x40 && byte <= 0x7E) {
        finishSs3(byte);
    } else {
        broken(byte, now_ms);
    }
}

void KeyDecoder::inString(uint8_t byte) {
    if (byte == 0x07) {
        finishString();
    } else if (byte == esc) {
        state_ = State::stringEscape;
    } else if (sequence_.size() < 256) {
        sequence_ += static_cast<char>(byte);
    }
}

void KeyDecoder::inStringEscape(uint8_t byte, int64_t now_ms) {
    if (byte == '\\') {
        finishString();
    } else {
        // An ESC that is no string terminator starts a new sequence.
        reset();
        state_ = State::escape;
        feedByte(byte, now_ms);
    }
}

void KeyDecoder::inUtf8(uint8_t byte, int64_t now_ms) {
    if ((byte & 0xC0) == 0x80) {
        codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
        if (--utf8Left_ == 0) finishUtf8();
    } else {
        reset();  // a cut-off character: drop it
        ground(byte, now_ms);
    }
}

void KeyDecoder::broken(uint8_t byte, int64_t now_ms) {
    // The sequence so far is dropped; an ESC starts the next one, any other
    // byte counts on its own.
    reset();
    if (byte == esc) {
        state_ = State::escape;
    } else {
        ground(byte, now_ms);
    }
}

void KeyDecoder::ground(uint8_t byte, int64_t) {
    if (byte == esc) {
        state_ = State::escape;
    } else if (byte == 0x00) {
        push(extKey(ctrlAtScanCode));
    } else if (byte == 0x7F || byte == 0x08) {
        push(charKey(8));  // the Backspace key, whichever byte this terminal sends
    } else if (byte == '\n' || byte == '\r') {
        push(charKey(13));
    } else if (byte < 0x80) {
        push(charKey(byte));  // Ctrl+letters arrive as their control codes
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        state_ = State::utf8;
        utf8Left_ = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : 1;
        codePoint_ = byte & (byte >= 0xF0 ? 0x07 : byte >= 0xE0 ? 0x0F : 0x1F);
    }
    // Any other byte is no start of a character and is dropped.
}

void KeyDecoder::addReport(char kind, std::string text) {
    // Only the answers to the start-up queries are ever read: a terminal
    // that keeps reporting must not fill the memory.
    if (reports_.size() < 16) reports_.push_back(TerminalReport{kind, std::move(text)});
}

void KeyDecoder::finishString() {
    if (introducer_ == '_') addReport('_', sequence_);
    // The terminal's name and version: ESC P > | text ESC \.
    if (introducer_ == 'P' && sequence_.starts_with(">|")) addReport('|', sequence_.substr(2));
    reset();
}

std::optional<TerminalReport> KeyDecoder::nextReport() {
    if (reports_.empty()) return std::nullopt;
    TerminalReport report = reports_.front();
    reports_.pop_front();
    return report;
}

void KeyDecoder::finishCsi(uint8_t final) {
    if (final == 'c' && !sequence_.empty() && sequence_[0] == '?') {
        addReport('c', sequence_.substr(1));
    } else if (final == 't') {
        addReport('t', sequence_);
    } else if (final == 'y' && sequence_.size() > 2 && sequence_.front() == '?' &&
               sequence_.back() == '$') {
        // The state of a private mode: ESC [ ? mode ; state $ y.
        addReport('y', sequence_.substr(1, sequence_.size() - 2));
    }
    const auto params = parameters(sequence_);
    reset();
    if (!params) return;  // a report or a private sequence: not a key
    const int first = (*params)[0];
    int modifier = params->size() >= 2 ? (*params)[1] : 1;
    if (auto scan = letterKey(final)) {
        // A key with a modifier is ESC [ 1 ; m X; any other first number makes
        // it a report, such as the cursor position ESC [ row ; column R.
        if (params->size() >= 2 && first > 1) return;
        // Old terminals send the modifier alone: ESC [ 5 D for Ctrl+Left.
        if (params->size() == 1 && first > 1) modifier = first;
        push(modified(*scan, modifier));
    } else if (auto arrow = rxvtArrow(final)) {
        push(extKey(*arrow));
    } else if (final == 'Z') {
        push(extKey(ScanCode::shiftTab));
    } else if (final == '~' || final == '^' || final == '@' || final == '$') {
        auto scan = tildeKey(first);
        if (!scan) return;
        if (final == '^') modifier = 5;  // rxvt: Ctrl
        if (final == '@') modifier = 6;  // rxvt: Ctrl+Shift
        if (final == '$') modifier = 2;  // rxvt: Shift
        push(modified(*scan, modifier));
    }
}

void KeyDecoder::finishSs3(uint8_t final) {
    const auto params = parameters(sequence_);
    reset();
    if (!params) return;
    const int modifier = params->back() > 1 ? params->back() : 1;  // ESC O 5 D
    // The keypad in application mode.
    constexpr std::string_view keypad = "*+,-./0123456789";
    if (auto scan = letterKey(final)) {
        push(modified(*scan, modifier));
    } else if (auto arrow = rxvtArrow(final)) {
        push(modified(*arrow, 5));
    } else if (final == 'M') {
        push(charKey(13));
    } else if (final == 'I') {
        push(charKey(9));
    } else if (final == 'X') {
        push(charKey('='));
    } else if (final >= 'j' && final <= 'y') {
        push(charKey(static_cast<uint8_t>(keypad[final - 'j'])));
    }
}

void KeyDecoder::finishUtf8() {
    const char32_t codePoint = codePoint_;
    reset();
    // An over-long form of an ASCII character is no character.
    if (codePoint < 0x80) return;
    if (auto byte = cp437OfTyped(codePoint)) push(charKey(*byte));
}

}  // namespace quorvale
