#pragma once
// A snapshot as a picture: exactly the frame the window shows, one pixel of
// the PNG for each pixel of the frame.
#include <string>

#include "platform/machine.h"
#include "platform/render/screen_renderer.h"

namespace quorvale {

// Writes an image as an 8-bit RGB PNG. Returns an empty string, or what went wrong.
std::string writePng(const std::string& path, const RgbImage& image);
// The machine's frame, blinking characters and cursor shown.
std::string writePngSnapshot(const std::string& path, const Machine& m);

}  // namespace quorvale
