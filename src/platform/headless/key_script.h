#pragma once
// The key scripts of the headless runner: whitespace-separated tokens, "#"
// to the end of the line a comment, "..." typing its characters, the rest key
// names such as Enter, PgDn, Ctrl+K, Char:65 or Ext:59.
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

std::variant<std::vector<KeyPress>, KeyScriptError> parseKeyScript(std::string_view script);

}  // namespace quorvale
