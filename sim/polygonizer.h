#pragma once
// Polygonizer: a fixed cubic grid of samples whose isosurface is extracted with
// marching cubes on every render and drawn through a Mesh it holds. A field
// derived from it writes value and inside into every point each tick; the
// extraction (polygonize) needs no GL context, only render() draws.
#include <cstdint>
#include <vector>

#include "render/mesh.h"
#include "scenes/renderable.h"
#include "sim/color4.h"
#include "sim/grid_cell.h"
#include "sim/grid_point.h"

namespace demo {

class Polygonizer : public Renderable {
  public:
    /// A grid of cellsPerSide³ cubes (cellsPerSide ≥ 1) spanning −size/2 ..
    /// +size/2 world units on every axis; every point and edge vertex gets colour.
    Polygonizer(float isoLevel, std::uint32_t cellsPerSide, float size, const Color4& colour);

    // Edges and cells point into the lists, so the grid is never copied.
    Polygonizer(const Polygonizer&) = delete;
    Polygonizer& operator=(const Polygonizer&) = delete;

    /// polygonize(), then draws the mesh.
    void render() override;

    /// Rebuilds the mesh's triangles and crossed vertices from the current
    /// samples and recomputes its normals. Allocates nothing once the triangle
    /// list has grown to the surface's size.
    void polygonize();

    /// The point at grid indices (x, y, z), each 0 .. pointsPerSide − 1.
    GridPoint& pointAt(std::uint32_t x, std::uint32_t y, std::uint32_t z) {
        return points[x + pointsPerSide * (y + pointsPerSide * z)];
    }

    // Contract for the fields: inside is normally value > isoLevel, and the two
    // ends of an edge whose inside flags differ have different values.
    std::vector<GridPoint> points;  // (n+1)³; (x, y, z) at x + (n+1)·(y + (n+1)·z)
    float isoLevel;                 // the threshold; a field may move it every tick
    std::uint32_t pointsPerSide;    // n + 1
    Mesh mesh;                      // vertex k belongs to edge k; never resize its vertices
    std::vector<GridEdge> edges;    // 3·n·(n+1)², in creation order
    std::vector<GridCell> cells;    // n³, x fastest, then y, then z

  private:
    /// Computes the vertex of a crossed edge and marks it done.
    void crossEdge(GridEdge& edge);
    /// Crosses the edges of a cell of case r and appends its triangles.
    void polygonizeCell(const GridCell& cell, std::uint32_t r);

    // Edges marked done; capacity: every edge. Their vertices are the only ones
    // whose normals may be non-zero.
    std::vector<GridEdge*> doneEdges_;
};

}  // namespace demo
