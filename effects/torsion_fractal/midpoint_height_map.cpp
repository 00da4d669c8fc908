#include "effects/torsion_fractal/midpoint_height_map.h"

#include <cassert>
#include <cstdlib>

namespace demo {

namespace {

constexpr std::int32_t kSeed = 123456789;

/// |a − b| of two unsigned coordinates, as a signed value.
std::int64_t distance(std::uint32_t a, std::uint32_t b) {
    return a > b ? static_cast<std::int64_t>(a - b) : static_cast<std::int64_t>(b - a);
}

}  // namespace

int runtimeRand() {
    return std::rand();
}

MidpointHeightMap::MidpointHeightMap(std::uint32_t width, std::uint32_t height,
                                     std::uint32_t maximum, std::int32_t roughness, bool wrapX,
                                     bool wrapY, CornerSource cornerSource)
    : maximum(maximum),
      width(width),
      height(height),
      cells(static_cast<std::size_t>(width) * height, 0),
      roughness(roughness) {
    assert(width > 0 && height > 0 && "MidpointHeightMap: the map needs at least one cell");
    assert(maximum >= 2 &&
           "MidpointHeightMap: maximum must leave room for heights 1 … maximum − 1");
    random.seed(kSeed);
    // A wrapping axis has one corner per side fewer: its far corner is cell 0.
    const std::uint32_t x1 = wrapX ? width : width - 1;
    const std::uint32_t y1 = wrapY ? height : height - 1;
    seedCorner(0, 0, cornerSource());
    if (!wrapX) seedCorner(width - 1, 0, cornerSource());
    if (!wrapY) seedCorner(0, height - 1, cornerSource());
    if (!wrapX && !wrapY) seedCorner(width - 1, height - 1, cornerSource());
    subdivide(0, 0, x1, y1);
}

void MidpointHeightMap::seedCorner(std::uint32_t x, std::uint32_t y, int r) {
    cells[index(x, y)] = static_cast<std::uint32_t>(r) % (maximum - 1) + 1;
}

void MidpointHeightMap::subdivide(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1,
                                  std::uint32_t y1) {
    while (x1 - x0 > 1 || y1 - y0 > 1) {
        const std::uint32_t mx = (x0 + x1) / 2;
        const std::uint32_t my = (y0 + y1) / 2;
        displace(mx, y0, x0, y0, x1, y0);  // top edge
        displace(x1, my, x1, y0, x1, y1);  // right edge
        displace(mx, y1, x0, y1, x1, y1);  // bottom edge
        displace(x0, my, x0, y0, x0, y1);  // left edge
        std::uint32_t& centre = cells[index(mx, my)];
        if (centre == 0) centre = (at(x1, y1) + at(x1, y0) + at(x0, y1) + at(x0, y0)) / 4;
        subdivide(x0, y0, mx, my);
        subdivide(mx, y0, x1, my);
        subdivide(mx, my, x1, y1);
        x1 = mx;  // the bottom-left quadrant goes on in this loop
        y0 = my;
    }
}

void MidpointHeightMap::displace(std::uint32_t x, std::uint32_t y, std::uint32_t ax,
                                 std::uint32_t ay, std::uint32_t bx, std::uint32_t by) {
    const std::int64_t g = roughness * (distance(ax, bx) + distance(ay, by));
    // Drawn on every call, also for a cell already set, so the sequence of
    // draws depends only on the map's size.
    const double u = random.next();
    const auto t = static_cast<std::int64_t>(u * static_cast<double>(2 * g));
    std::int64_t m = (at(ax, ay) + at(bx, by)) / 2 + t - g;
    if (m < 1) m = 1;
    if (m >= static_cast<std::int64_t>(maximum)) m = maximum - 1;
    std::uint32_t& cell = cells[index(x, y)];
    if (cell == 0) cell = static_cast<std::uint32_t>(m);
}

}  // namespace demo
