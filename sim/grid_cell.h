#pragma once
// GridEdge and GridCell: the edges and cubes of an isosurface grid, and the
// numbering of a cube's corners and edges that the case table is written for.
//
//   corner  offset       edge  corners    edge  corners
//   0       (0,0,0)      0     0-1        6     7-6
//   1       (1,0,0)      1     1-2        7     4-7
//   2       (1,1,0)      2     3-2        8     0-4
//   3       (0,1,0)      3     0-3        9     1-5
//   4       (0,0,1)      4     4-5        10    2-6
//   5       (1,0,1)      5     5-6        11    3-7
//   6       (1,1,1)
//   7       (0,1,1)
#include <array>
#include <cstdint>

#include "base/vertex.h"
#include "sim/grid_point.h"

namespace demo {

/// The edge between two neighbouring grid points; owns one mesh vertex.
struct GridEdge {
    GridPoint* a = nullptr;         // lower end
    GridPoint* b = nullptr;         // the neighbour one step along +x, +y or +z
    Vertex* vertex = nullptr;       // the mesh vertex this edge owns
    std::uint32_t vertexIndex = 0;  // position of vertex in the mesh's vertex list
};

/// One cube of the grid, corners and edges numbered as in the table above.
struct GridCell {
    std::array<GridPoint*, 8> corners{};
    std::array<GridEdge*, 12> edges{};
};

/// Grid offset (x, y, z), each 0 or 1, of each cube corner.
inline constexpr std::uint32_t cellCornerOffsets[8][3] = {
    {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};

/// The two corners of each cube edge, lower end (a) first.
inline constexpr std::uint32_t cellEdgeCorners[12][2] = {
    {0, 1}, {1, 2}, {3, 2}, {0, 3}, {4, 5}, {5, 6}, {7, 6}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};

}  // namespace demo
