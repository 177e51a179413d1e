#pragma once
// The key scripts of the headless runner: whitespace-separated tokens, "#"
// to the end of the line a comment, "..." typing its characters, the rest key
// names such as Enter, PgDn, Ctrl+K, Char:65 or Ext:59.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/keyboard.h"

namespace quorvale {

struct KeyScriptError {
    int line = 0;
    std::string token;
    std::string message() const;
};

// A token or a path as a message shows it (shownText), cut to 60 characters.
std::string shownToken(std::string_view token);

std::variant<std::vector<KeyPress>, KeyScriptError> parseKeyScript(std::string_view script);

// The most a key script may hold: far more keys than any run needs.
inline constexpr std::size_t keyScriptLimit = 16 * 1024 * 1024;

// The text of a key script from a file, or from standard input for "-".
// Fails, with the reason in error, for a directory, a file that cannot be
// read, or one longer than keyScriptLimit.
std::optional<std::string> readKeyScript(const std::string& path, std::string& error);

}  // namespace quorvale
