#pragma once
// A snapshot as a picture: exactly the frame the window shows, one pixel of
// the PNG for each pixel of the frame.
#include <string>

#include "platform/machine.h"
#include "platform/render/screen_renderer.h"

namespace quorvale {

// Writes an image as a PNG: an 8-bit palette image of the colours it uses
// (a frame has at most the PC's 16), or 8-bit RGB for an image of more than
// 256 colours. Returns an empty string, or what went wrong; a file that could
// not be written whole is removed.
std::string writePng(const std::string& path, const RgbImage& image);
// The machine's frame, blinking characters and cursor shown.
std::string writePngSnapshot(const std::string& path, const Machine& m);

}  // namespace quorvale
