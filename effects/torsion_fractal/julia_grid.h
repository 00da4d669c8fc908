#pragma once
// JuliaGrid: escape-time counts of a Julia set z → z² + c on a grid of
// start points. Pure arithmetic in 32-bit floats; no GL.
#include <cstdint>
#include <vector>

namespace demo {

class JuliaGrid {
  public:
    /// Fills every cell. Column j, row i starts at
    /// z = (x0 + xExtent·j/width, y0 + yExtent·i/width): both axes are divided
    /// by width, so the grid is meant to be square.
    JuliaGrid(std::uint32_t width, std::uint32_t height, std::uint32_t maximumIterations, float cRe,
              float cIm, float x0, float xExtent, float y0, float yExtent);

    /// Count at row, column.
    std::uint32_t at(std::uint32_t row, std::uint32_t column) const {
        return cells[row * width + column];
    }

    std::uint32_t maximumIterations;   // highest count: points that never escape
    std::uint32_t width;               // columns
    std::uint32_t height;              // rows
    std::vector<std::uint32_t> cells;  // width × height counts 0 … maximumIterations, row by row
};

}  // namespace demo
