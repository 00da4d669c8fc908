/*
 * Counts the pixels of a rectangle that pass a caller's test, next to the number looked at.
 */
#include "tests/support/pixel_count.h"

#include <cstdlib>

namespace demo::testing {

// x1 and y1 are exclusive, and the rectangle is not clipped to the image here.
PixelCount countPixels(const Image& image, int x0, int y0, int x1, int y1, const PixelTest& test) {
    PixelCount result;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++result.total;
            if (test(image.at(x, y))) ++result.count;
        }
    return result;
}

PixelCount countPixels(const Image& image, const PixelTest& test) {
    return countPixels(image, 0, 0, image.width, image.height, test);
}

// The background is captured by value, so the returned test may outlive this call.
PixelTest differsFrom(Rgba background, int tolerance) {
    return [background, tolerance](const Rgba& p) {
        return std::abs(p.r - background.r) > tolerance ||
               std::abs(p.g - background.g) > tolerance || std::abs(p.b - background.b) > tolerance;
    };
}

}  // namespace demo::testing
