#pragma once
// Code page 437, the PC's character set: each screen byte as the Unicode
// character its glyph shows.
#include <cstdint>
#include <string>

namespace quorvale {

char32_t cp437ToUnicode(uint8_t byte);
// The byte's glyph as UTF-8.
std::string cp437ToUtf8(uint8_t byte);
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace quorvale
