/*
 * Decodes a PNG file with libpng's simplified API, which converts whatever pixel layout the file
 * stores to 8-bit RGBA.
 */
#include "tests/support/png_reader.h"

#include <png.h>

namespace demo::testing {

Image readPng(const std::string& path) {
    Image image;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return image;
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    // Returning a fresh Image drops the size and buffer already set above, so a failed decode
    // looks like an unreadable file.
    if (png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr) == 0) return Image{};
    return image;
}

}  // namespace demo::testing
