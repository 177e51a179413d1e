#include "platform/headless/png_snapshot.h"

#include <png.h>

#include <cstring>

namespace quorvale {

std::string writePng(const std::string& path, const RgbImage& image) {
    // libpng's simplified interface reports errors in the image record, so no
    // longjmp crosses this C++ code.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgb.data(), 0, nullptr)) {
        std::string error = png.message;
        png_image_free(&png);
        return error;
    }
    return {};
}

std::string writePngSnapshot(const std::string& path, const Machine& m) {
    return writePng(path, renderFrame(m));
}

}  // namespace quorvale
