#include "capture/output/image.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "capture/process/stop_request.h"

namespace demo {

Rgba Image::at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

namespace {

/// The file libpng writes to and why the writing stopped; libpng's own
/// messages are kept off standard error.
struct PngSink {
    FILE* file = nullptr;
    const char* error = nullptr;  // the system's reason or libpng's message
};

PngSink& sinkOf(png_structp png) {
    return *static_cast<PngSink*>(png_get_io_ptr(png));
}

void onError(png_structp png, png_const_charp message) {
    PngSink& sink = *static_cast<PngSink*>(png_get_error_ptr(png));
    if (sink.error == nullptr) sink.error = message;
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    PngSink& sink = sinkOf(png);
    if (std::fwrite(data, 1, length, sink.file) != length) {
        sink.error = std::strerror(errno);
        png_error(png, "write error");
    }
}

void flushBytes(png_structp png) {
    PngSink& sink = sinkOf(png);
    if (std::fflush(sink.file) != 0) {
        sink.error = std::strerror(errno);
        png_error(png, "write error");
    }
}

/// After each row: a stop request abandons the picture.
void rowDone(png_structp png, png_uint_32, int) {
    if (stopRequested()) png_error(png, "stopped");
}

/// Encodes rows into sink's open file; false on any error (in sink.error).
bool encode(const Image& image, PngSink& sink) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, &onError, &onWarning);
    if (png == nullptr) {
        sink.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        if (sink.error == nullptr) sink.error = "out of memory";
        return false;
    }
    png_set_write_fn(png, &sink, &writeBytes, &flushBytes);
    png_set_write_status_fn(png, &rowDone);
    // Fast settings: frames are written by the thousand, and the size cost
    // of a light compression is small on rendered pictures.
    png_set_compression_level(png, 2);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rgba.data() + rowBytes * static_cast<std::size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const Image& image, const std::string& path, std::string& error) {
    PngSink sink;
    sink.file = std::fopen(path.c_str(), "wb");
    if (sink.file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    bool ok = encode(image, sink);
    if (std::fclose(sink.file) != 0 && ok) {
        sink.error = std::strerror(errno);
        ok = false;
    }
    if (!ok) error = sink.error;
    return ok;
}

}  // namespace demo
