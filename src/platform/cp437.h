#pragma once
// Code page 437, the PC's character set: each screen byte as the Unicode
// character its glyph shows.
#include <cstdint>
#include <optional>
#include <string>

namespace quorvale {

char32_t cp437ToUnicode(uint8_t byte);
// The byte a typed character has in code page 437: printable ASCII as
// itself, otherwise a byte of the upper half (the PC symbols of bytes 1 to
// 31 and 127 would arrive as control keys, so they are never the answer).
// Nothing for a character the PC could not show.
std::optional<uint8_t> cp437OfTyped(char32_t codePoint);
// The byte's glyph as UTF-8.
std::string cp437ToUtf8(uint8_t byte);

}  // namespace quorvale
