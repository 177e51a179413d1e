#pragma once
// Reads a PNG back as 8-bit RGB, for comparing pictures pixel by pixel.
#include <png.h>

#include <cstring>
#include <string>

#include "platform/render/screen_renderer.h"

namespace quorvale::testing {

inline RgbImage readPng(const std::string& path) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    RgbImage image;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    png.format = PNG_FORMAT_RGB;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) return RgbImage{};
    return image;
}

}  // namespace quorvale::testing
