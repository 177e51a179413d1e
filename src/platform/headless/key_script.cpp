/*
 * Turns the text of a key script into key presses, in two steps: readKeyScript fetches the whole
 * text within the size limit, and parseKeyScript walks it once from front to back. A bare token is
 * looked up by namedKey, while quoted text gives one character key for each byte. Parsing is all
 * or nothing: the first bad token returns an error with its line, and the keys gathered before it
 * are dropped.
 */
#include "platform/headless/key_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/files.h"
#include "platform/shown_text.h"

namespace quorvale {

namespace {

struct NamedKey {
    const char* name;
    KeyPress key;
};

constexpr std::array<NamedKey, 15> namedKeys{{
    {"enter", charKey(13)},
    {"esc", charKey(27)},
    {"tab", charKey(9)},
    {"space", charKey(32)},
    {"backspace", charKey(8)},
    {"up", extKey(ScanCode::up)},
    {"down", extKey(ScanCode::down)},
    {"left", extKey(ScanCode::left)},
    {"right", extKey(ScanCode::right)},
    {"home", extKey(ScanCode::home)},
    {"end", extKey(ScanCode::end)},
    {"pgup", extKey(ScanCode::pgUp)},
    {"pgdn", extKey(ScanCode::pgDn)},
    {"ins", extKey(ScanCode::ins)},
    {"del", extKey(ScanCode::del)},
}};

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast comes first because tolower is undefined for a negative char, which a byte above
    // 127 can be.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<int> byteValue(std::string_view digits) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The digits must be used up to the last: "65" gives 65, but "65x", "256" and an empty string
    // give nothing.
    if (error != std::errc{} || end != digits.data() + digits.size() || value < 0 || value > 255)
        return std::nullopt;
    return value;
}

std::optional<KeyPress> namedKey(std::string_view token) {
    const std::string name = lower(token);
    for (const NamedKey& k : namedKeys)
        if (name == k.name) return k.key;
    if (name == "ctrlleft") return extKey(ScanCode::ctrlLeft);
    if (name.size() >= 2 && name[0] == 'f') {
        // Function keys count up from ScanCode::f1, so "F3" gives f1 + 2. "F0" and "F11" match
        // nothing further down and end as unknown.
        if (auto n = byteValue(std::string_view(name).substr(1)); n && *n >= 1 && *n <= 10)
            return extKey(static_cast<uint8_t>(ScanCode::f1 + *n - 1));
    }
    // Letters map to the control codes 1 to 26: Ctrl+K is 'k' - 'a' + 1 = 11.
    if (name.size() == 6 && name.starts_with("ctrl+") && name[5] >= 'a' && name[5] <= 'z')
        return charKey(static_cast<uint8_t>(name[5] - 'a' + 1));
    if (name.starts_with("char:"))
        if (auto n = byteValue(std::string_view(name).substr(5))) return charKey(*n);
    if (name.starts_with("ext:"))
        if (auto n = byteValue(std::string_view(name).substr(4))) return extKey(*n);
    return std::nullopt;
}

}  // namespace

std::string KeyScriptError::message() const {
    return "key script line " + std::to_string(line) + ": unknown key '" + shownToken(token) + "'";
}

std::string shownToken(std::string_view token) { return shownText(token, 60); }

std::optional<std::string> readKeyScript(const std::string& path, std::string& error) {
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // The reason is built before this runs, so the close cannot disturb the errno it came from.
    // Standard input is left open, as it was not opened here.
    const auto failed = [&](const std::string& why) -> std::optional<std::string> {
        if (fd >= 0 && !standardInput) ::close(fd);
        error = "cannot read key script " + shownToken(path) + ": " + why;
        return std::nullopt;
    };
    if (fd < 0) return failed(std::strerror(errno));
    struct stat st {};
    // Opening a directory for reading succeeds, so it has to be told apart here. If fstat itself
    // fails, the read decides.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) return failed("a directory");
    std::string script;
    switch (readToEnd(systemFileCalls(), fd, script, keyScriptLimit)) {
        case ReadEnd::failed:
            return failed(std::strerror(errno));
        case ReadEnd::limit:
            return failed("longer than 16 MB");
        case ReadEnd::end:
            break;
    }
    if (!standardInput) ::close(fd);
    return script;
}

std::variant<std::vector<KeyPress>, KeyScriptError> parseKeyScript(std::string_view script) {
    std::vector<KeyPress> keys;
    int line = 1;
    std::size_t i = 0;
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (i < script.size()) {
        const char c = script[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (isSpace(c)) {
            ++i;
        } else if (c == '#') {
            while (i < script.size() && script[i] != '\n') ++i;
        } else if (c == '"') {
            // Quoted text may run over several lines; an unclosed one is reported at the line
            // where it opened.
            const int startLine = line;
            const std::size_t start = i++;
            bool closed = false;
            std::vector<KeyPress> typed;
            while (i < script.size()) {
                char ch = script[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                if (ch == '\\' && i < script.size() && (script[i] == '"' || script[i] == '\\'))
                    ch = script[i++];
                // A line break inside the quotes counts as a line and is also typed, as character
                // 10, whereas Enter is 13.
                if (ch == '\n') ++line;
                typed.push_back(charKey(static_cast<uint8_t>(ch)));
            }
            // The message shows 60 characters of it: no more is kept.
            if (!closed) return KeyScriptError{startLine, std::string(script.substr(start, 61))};
            keys.insert(keys.end(), typed.begin(), typed.end());
        } else {
            // A quote does not end a bare token: Up"a" is looked up whole and fails, while Up#a
            // gives Up and a comment.
            const std::size_t start = i;
            while (i < script.size() && !isSpace(script[i]) && script[i] != '#') ++i;
            const std::string_view token = script.substr(start, i - start);
            auto key = namedKey(token);
            if (!key) return KeyScriptError{line, std::string(token)};
            keys.push_back(*key);
        }
    }
    return keys;
}

}  // namespace quorvale
