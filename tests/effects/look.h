#pragma once
// Helpers for looking at rendered effect frames: draw an effect alone (no
// fade) and count the pixels of a rectangle that pass a colour test.
#include <functional>

#include "render/image.h"
#include "scenes/scene.h"
#include "tests/support/gl_fixture.h"

namespace demo::testing {

struct PixelCount {
    long count = 0;
    long total = 0;
    double fraction() const { return total == 0 ? 0.0 : static_cast<double>(count) / total; }
};

/// Pixels of the rectangle [x0, x1) × [y0, y1) (top-down rows) for which test holds.
inline PixelCount countPixels(const Image& image, int x0, int y0, int x1, int y1,
                              const std::function<bool(const Rgba&)>& test) {
    PixelCount result;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++result.total;
            if (test(image.at(x, y))) ++result.count;
        }
    return result;
}

/// One frame of the window's camera with scene as its root, as it stands
/// (no begin, no ticks).
inline Image renderEffect(GlContext& gl, Scene& scene) {
    Renderable* previous = gl.window().camera.root;
    gl.window().camera.root = &scene;
    Image image = gl.renderFrame();
    gl.window().camera.root = previous;
    return image;
}

}  // namespace demo::testing
