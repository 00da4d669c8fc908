#pragma once
// Counting the pixels of a picture that pass a colour test: how much of a
// frame, or of a rectangle of it, shows the background, a blob, a letter.
#include <functional>

#include "capture/output/image.h"

namespace demo::testing {

using PixelTest = std::function<bool(const Rgba&)>;

struct PixelCount {
    long count = 0;  // pixels that passed
    long total = 0;  // pixels looked at
    /// count / total, 0..1; 0 for an empty rectangle.
    double fraction() const { return total == 0 ? 0.0 : static_cast<double>(count) / total; }
};

/// The pixels of the rectangle [x0, x1) × [y0, y1) (rows top down) that pass test.
PixelCount countPixels(const Image& image, int x0, int y0, int x1, int y1, const PixelTest& test);

/// The pixels of the whole picture that pass test.
PixelCount countPixels(const Image& image, const PixelTest& test);

/// Passes a pixel whose red, green or blue differs from background's by more
/// than tolerance (0..255).
PixelTest differsFrom(Rgba background, int tolerance = 8);

}  // namespace demo::testing
