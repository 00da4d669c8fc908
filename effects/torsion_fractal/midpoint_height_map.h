#pragma once
// MidpointHeightMap: a grid of small positive integers made by recursive
// midpoint displacement (a plasma fractal). Corners come from the C library's
// rand(), never seeded; edge midpoints get the mean of their ends plus a
// random offset proportional to the edge length; square centres the mean of
// their corners. Either axis may wrap so the map tiles along it.
// Pure arithmetic; no GL.
#include <cstdint>
#include <vector>

#include "sim/min_std_random.h"

namespace demo {

/// The C library's rand(), never seeded: the generator runs from the
/// library's default start. The show's first call is the torsion tube's map.
int runtimeRand();

class MidpointHeightMap {
  public:
    /// Source of the corner values; runtimeRand in the show.
    using CornerSource = int (*)();

    /// Fills the whole map; every height ends in 1 … maximum − 1 (maximum ≥ 2).
    /// Coordinates wrap: cell (x, y) is column x mod width, row y mod height.
    MidpointHeightMap(std::uint32_t width, std::uint32_t height, std::uint32_t maximum,
                      std::int32_t roughness, bool wrapX, bool wrapY,
                      CornerSource cornerSource = &runtimeRand);

    /// Height at column x, row y, both wrapped.
    std::uint32_t at(std::uint32_t x, std::uint32_t y) const { return cells[index(x, y)]; }

    std::uint32_t maximum;             // heights stay below it
    std::uint32_t width;               // columns
    std::uint32_t height;              // rows
    std::vector<std::uint32_t> cells;  // width × height, row by row (y·width + x); 0 = not yet set
    MinStdRandom random;               // the edge offsets; seeded with 123456789
    std::int32_t roughness;            // offset per unit of edge length, ± this times the length

  private:
    std::size_t index(std::uint32_t x, std::uint32_t y) const {
        return static_cast<std::size_t>(y % height) * width + x % width;
    }
    void seedCorner(std::uint32_t x, std::uint32_t y, int r);
    void subdivide(std::uint32_t x0, std::uint32_t y0, std::uint32_t x1, std::uint32_t y1);
    void displace(std::uint32_t x, std::uint32_t y, std::uint32_t ax, std::uint32_t ay,
                  std::uint32_t bx, std::uint32_t by);
};

}  // namespace demo
