#include "platform/headless/png_snapshot.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

namespace quorvale {

namespace {

// A frame as indices into a palette of its colours, in the order they first
// appear. An 8-bit palette image is a third of the RGB image's bytes and
// needs no row filters, so compressing it takes a fraction of the time.
struct PalettedImage {
    std::vector<png_color> colours;
    std::vector<png_byte> indices;  // rows top to bottom, one byte a pixel
};

std::optional<PalettedImage> withPalette(const RgbImage& image) {
    PalettedImage paletted;
    paletted.indices.resize(static_cast<std::size_t>(image.width) *
                            static_cast<std::size_t>(image.height));
    // Runs of one colour are the rule, so the last colour is tried first.
    uint32_t last = 0xFFFFFFFF;
    png_byte lastIndex = 0;
    std::vector<uint32_t> seen;
    for (std::size_t i = 0; i < paletted.indices.size(); ++i) {
        const uint8_t* pixel = &image.rgb[i * 3];
        const uint32_t colour = uint32_t{pixel[0]} << 16 | uint32_t{pixel[1]} << 8 | pixel[2];
        if (colour != last) {
            std::size_t n = 0;
            while (n < seen.size() && seen[n] != colour) ++n;
            if (n == seen.size()) {
                if (n == 256) return std::nullopt;
                seen.push_back(colour);
                paletted.colours.push_back(png_color{pixel[0], pixel[1], pixel[2]});
            }
            last = colour;
            lastIndex = static_cast<png_byte>(n);
        }
        paletted.indices[i] = lastIndex;
    }
    return paletted;
}

// libpng's low-level writer reports an error by a longjmp back into
// writePalette: the message is kept in the caller's buffer on the way.
constexpr std::size_t errorSize = 256;

void onPngError(png_structp png, png_const_charp message) {
    std::snprintf(static_cast<char*>(png_get_error_ptr(png)), errorSize, "%s", message);
    png_longjmp(png, 1);
}

void onPngWarning(png_structp, png_const_charp) {}

// Holds no object with a destructor, which a longjmp would skip.
bool writePalette(std::FILE* file, png_uint_32 width, png_uint_32 height, const png_color* colours,
                  int colourCount, png_bytepp rows, char* error) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, error, onPngError, onPngWarning);
    if (!png) {
        std::snprintf(error, errorSize, "out of memory");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        std::snprintf(error, errorSize, "out of memory");
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, colourCount);
    // zlib's faster matching: a chart in 3.3 ms instead of 4.8 ms at the
    // default level, for a file of 7 KB instead of 4 KB.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

std::string writePalettePng(const std::string& path, const RgbImage& image,
                            PalettedImage& paletted) {
    std::vector<png_bytep> rows(static_cast<std::size_t>(image.height));
    for (std::size_t y = 0; y < rows.size(); ++y)
        rows[y] = &paletted.indices[y * static_cast<std::size_t>(image.width)];
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return std::strerror(errno);
    char error[errorSize] = "";
    bool written = writePalette(file, static_cast<png_uint_32>(image.width),
                                static_cast<png_uint_32>(image.height), paletted.colours.data(),
                                static_cast<int>(paletted.colours.size()), rows.data(), error);
    // A full disk may show only when the buffered rest is written out.
    if (std::fflush(file) != 0 && written) {
        written = false;
        std::snprintf(error, errorSize, "%s", std::strerror(errno));
    }
    if (std::fclose(file) != 0 && written) {
        written = false;
        std::snprintf(error, errorSize, "%s", std::strerror(errno));
    }
    if (written) return {};
    std::remove(path.c_str());
    return error;
}

std::string writeRgbPng(const std::string& path, const RgbImage& image) {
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

}  // namespace

std::string writePng(const std::string& path, const RgbImage& image) {
    if (std::optional<PalettedImage> paletted = withPalette(image))
        return writePalettePng(path, image, *paletted);
    return writeRgbPng(path, image);
}

std::string writePngSnapshot(const std::string& path, const Machine& m) {
    return writePng(path, renderFrame(m));
}

}  // namespace quorvale
