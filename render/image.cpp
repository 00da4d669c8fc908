/*
 * Reads single pixels of an RGBA image and writes the whole image as a PNG through libpng's
 * simplified API.
 */
#include "render/image.h"

#include <png.h>

#include <cstdio>

namespace demo {

Rgba Image::at(int x, int y) const {
    // Widened before multiplying, so large images don't overflow int. At width 10, pixel (3, 2)
    // starts at (2 * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool writePng(const Image& image, const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) == 0) {
        std::fprintf(stderr, "demo: cannot write %s: %s\n", path.c_str(), png.message);
        return false;
    }
    return true;
}

}  // namespace demo
