/*
 * Maps each grid cell to a start point and stores how many steps it takes to escape.
 */
#include "effects/torsion_fractal/julia_grid.h"

namespace demo {

namespace {

/// Iterations of z → z² + c before |z|² reaches 4, at most limit.
std::uint32_t escapeCount(float re, float im, float cRe, float cIm, std::uint32_t limit) {
    std::uint32_t count = 0;
    // The test comes before the step, so a start at (2, 0) counts 0, and a point that never
    // escapes returns limit.
    while (count < limit && re * re + im * im < 4.0f) {
        // Kept apart because the new im still needs the old re.
        const float nextRe = re * re - im * im + cRe;
        im = 2.0f * re * im + cIm;
        re = nextRe;
        ++count;
    }
    return count;
}

}  // namespace

JuliaGrid::JuliaGrid(std::uint32_t width, std::uint32_t height, std::uint32_t maximumIterations,
                     float cRe, float cIm, float x0, float xExtent, float y0, float yExtent)
    : maximumIterations(maximumIterations),
      width(width),
      height(height),
      cells(static_cast<std::size_t>(width) * height, 0) {
    const float divisor = static_cast<float>(width);
    for (std::uint32_t i = 0; i < height; ++i) {
        const float im = y0 + yExtent * static_cast<float>(i) / divisor;
        for (std::uint32_t j = 0; j < width; ++j) {
            // The far edge is left out: width 5 from −2 over 4 gives −2, −1.2, −0.4, 0.4 and 1.2.
            const float re = x0 + xExtent * static_cast<float>(j) / divisor;
            cells[i * width + j] = escapeCount(re, im, cRe, cIm, maximumIterations);
        }
    }
}

}  // namespace demo
