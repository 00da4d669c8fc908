/*
 * Turns RGBA pixels into one buffer of three planes in two passes. The first writes one luma byte
 * per pixel, the second takes 2 × 2 blocks and writes one byte to each chroma plane from the
 * block's channel sums.
 */
#include "capture/process/yuv420.h"

#include <cstddef>

namespace demo {

namespace {

// BT.601 limited range in 16-bit fixed point: Y = 16 + 219/255 × luma,
// Cb and Cr = 128 + 224/255 × the colour differences.
constexpr int kShift = 16;
// The luma weights add up to 56284, so white gives 235 after rounding and black gives 16.
constexpr int kYr = 16829, kYg = 33039, kYb = 6416;    // 0.256788, 0.504129, 0.097906
// Each chroma row adds up to 0, so any grey lands exactly on 128.
constexpr int kUr = -9714, kUg = -19070, kUb = 28784;  // -0.148223, -0.290993, 0.439216
constexpr int kVr = 28784, kVg = -24103, kVb = -4681;  // 0.439216, -0.367788, -0.071427

std::uint8_t luma(const std::uint8_t* p) {
    return static_cast<std::uint8_t>(
        (kYr * p[0] + kYg * p[1] + kYb * p[2] + ((16 << kShift) + (1 << (kShift - 1)))) >> kShift);
}

/// One chroma sample from the sums of four pixels' channels (0–1020 each).
std::uint8_t chroma(int cr, int cg, int cb, int r, int g, int b) {
    // Two extra bits of shift divide by four, so the mean and the scaling share one rounding.
    constexpr int shift = kShift + 2;  // the sums are four pixels'
    return static_cast<std::uint8_t>(
        (cr * r + cg * g + cb * b + ((128 << shift) + (1 << (shift - 1)))) >> shift);
}

}  // namespace

void rgbaToYuv420(const std::uint8_t* rgba, int width, int height, std::vector<std::uint8_t>& out) {
    const std::size_t w = static_cast<std::size_t>(width);
    const std::size_t h = static_cast<std::size_t>(height);
    const std::size_t chromaSize = (w / 2) * (h / 2);
    // A 4 × 2 picture takes 8 + 2 + 2 = 12 bytes. The plane pointers are taken after this call
    // because resizing may move the buffer.
    out.resize(w * h + 2 * chromaSize);
    std::uint8_t* y = out.data();
    std::uint8_t* u = y + w * h;
    std::uint8_t* v = u + chromaSize;
    for (std::size_t row = 0; row < h; ++row) {
        const std::uint8_t* p = rgba + row * w * 4;
        std::uint8_t* yRow = y + row * w;
        for (std::size_t x = 0; x < w; ++x) yRow[x] = luma(p + x * 4);
    }
    for (std::size_t row = 0; row < h / 2; ++row) {
        const std::uint8_t* top = rgba + 2 * row * w * 4;
        const std::uint8_t* bottom = top + w * 4;
        for (std::size_t x = 0; x < w / 2; ++x) {
            const std::uint8_t* a = top + x * 8;
            const std::uint8_t* b = bottom + x * 8;
            const int r = a[0] + a[4] + b[0] + b[4];
            const int g = a[1] + a[5] + b[1] + b[5];
            const int bl = a[2] + a[6] + b[2] + b[6];
            u[row * (w / 2) + x] = chroma(kUr, kUg, kUb, r, g, bl);
            v[row * (w / 2) + x] = chroma(kVr, kVg, kVb, r, g, bl);
        }
    }
}

}  // namespace demo
