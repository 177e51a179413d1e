#pragma once
// UTF-8 text for the PC's text screen, whose characters are code page 437.
#include <string>
#include <string_view>

namespace quorvale {

// Each character of utf8 as code page 437 holds it ("é" as 0x82), a Latin
// letter the code page lacks as its plain letter ("ã" as "a"), and anything
// else, or a broken sequence, as "?". ASCII passes unchanged.
std::string foldToCodePage437(std::string_view utf8);

}  // namespace quorvale
