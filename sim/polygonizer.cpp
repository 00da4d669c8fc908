#include "sim/polygonizer.h"

#include <array>
#include <bit>
#include <cassert>

#include "render/frame_sections.h"
#include "sim/marching_cubes_table.h"

namespace demo {

namespace {

constexpr std::uint32_t noEdge = 0xffffffffu;

/// Axis (0 = x, 1 = y, 2 = z) along which cube edge e runs from its a corner.
constexpr std::uint32_t edgeAxis(std::uint32_t e) {
    const std::uint32_t* a = cellCornerOffsets[cellEdgeCorners[e][0]];
    const std::uint32_t* b = cellCornerOffsets[cellEdgeCorners[e][1]];
    return b[0] != a[0] ? 0 : (b[1] != a[1] ? 1 : 2);
}

}  // namespace

Polygonizer::Polygonizer(float isoLevel, std::uint32_t cellsPerSide, float size,
                         const Color4& colour)
    : points(static_cast<std::size_t>(cellsPerSide + 1) * (cellsPerSide + 1) * (cellsPerSide + 1)),
      isoLevel(isoLevel),
      pointsPerSide(cellsPerSide + 1) {
    assert(cellsPerSide >= 1 && "Polygonizer needs at least one cell per side");
    const std::uint32_t n = cellsPerSide;
    const std::uint32_t c = pointsPerSide;
    const std::size_t edgeCount = 3 * static_cast<std::size_t>(n) * c * c;
    mesh.resizeVertices(edgeCount);
    edges.reserve(edgeCount);
    doneEdges_.reserve(edgeCount);

    // Points and their +x, +y, +z edges, z outermost and x innermost; edge k
    // owns mesh vertex k.
    std::vector<std::array<std::uint32_t, 3>> pointEdges(points.size(), {noEdge, noEdge, noEdge});
    const float half = size / 2.0f;
    for (std::uint32_t z = 0; z < c; ++z) {
        for (std::uint32_t y = 0; y < c; ++y) {
            for (std::uint32_t x = 0; x < c; ++x) {
                const std::uint32_t here[3] = {x, y, z};
                const std::size_t index = x + c * (y + static_cast<std::size_t>(c) * z);
                GridPoint& point = points[index];
                point.position = {static_cast<float>(x) * size / static_cast<float>(n) - half,
                                  static_cast<float>(y) * size / static_cast<float>(n) - half,
                                  static_cast<float>(z) * size / static_cast<float>(n) - half};
                point.colour = colour;
                const std::size_t step[3] = {1, c, static_cast<std::size_t>(c) * c};
                for (std::uint32_t axis = 0; axis < 3; ++axis) {
                    if (here[axis] == n) continue;
                    const auto k = static_cast<std::uint32_t>(edges.size());
                    mesh.vertices[k].colour = colour;
                    edges.push_back(
                        {&point, &points[index + step[axis]], &mesh.vertices[k], false, k});
                    pointEdges[index][axis] = k;
                }
            }
        }
    }
    assert(edges.size() == edgeCount);

    // Cells, z outermost and x innermost: corners by offset, edge e is the edge
    // of its a corner along the axis it runs.
    cells.resize(static_cast<std::size_t>(n) * n * n);
    std::size_t cellIndex = 0;
    for (std::uint32_t z = 0; z < n; ++z) {
        for (std::uint32_t y = 0; y < n; ++y) {
            for (std::uint32_t x = 0; x < n; ++x) {
                GridCell& cell = cells[cellIndex++];
                std::size_t cornerIndex[8];
                for (std::uint32_t k = 0; k < 8; ++k) {
                    const std::uint32_t* o = cellCornerOffsets[k];
                    cornerIndex[k] =
                        (x + o[0]) + c * ((y + o[1]) + static_cast<std::size_t>(c) * (z + o[2]));
                    cell.corners[k] = &points[cornerIndex[k]];
                }
                for (std::uint32_t e = 0; e < 12; ++e) {
                    cell.edges[e] =
                        &edges[pointEdges[cornerIndex[cellEdgeCorners[e][0]]][edgeAxis(e)]];
                }
            }
        }
    }
}

void Polygonizer::render() {
    {
        const FrameSectionScope extraction(FrameSection::Extraction);
        polygonize();
    }
    mesh.render();
}

void Polygonizer::crossEdge(GridEdge& edge) {
    const GridPoint& a = *edge.a;
    const GridPoint& b = *edge.b;
    assert(a.value != b.value && "a crossed edge needs different values at its ends");
    const float g = (isoLevel - b.value) / (a.value - b.value);
    Vertex& v = *edge.vertex;
    v.position = b.position + (a.position - b.position) * g;
    v.colour = lerp(b.colour, a.colour, g);
    edge.done = true;
    doneEdges_.push_back(&edge);
}

void Polygonizer::polygonizeCell(const GridCell& cell, std::uint32_t r) {
    const std::int32_t* row = marchingCubesCases[r];
    for (auto mask = static_cast<std::uint32_t>(row[0]); mask != 0; mask &= mask - 1) {
        GridEdge& edge = *cell.edges[std::countr_zero(mask)];
        if (!edge.done) crossEdge(edge);
    }
    // The table's order reversed, so that normals point away from the inside.
    for (const std::int32_t* t = row + 1; *t != -1; t += 3) {
        mesh.triangles.push_back({cell.edges[t[2]]->vertexIndex, cell.edges[t[1]]->vertexIndex,
                                  cell.edges[t[0]]->vertexIndex});
    }
}

void Polygonizer::polygonize() {
    mesh.triangles.clear();
    // Only the edges crossed by the last render have their flag set and a
    // vertex with a normal; every other vertex's normal is already zero.
    for (GridEdge* edge : doneEdges_) {
        edge->done = false;
        edge->vertex->normal = Vec3{};
    }
    doneEdges_.clear();

    // The cells in list order (x fastest). Their case index is read from the
    // points directly: a cell's corners 0, 3, 4, 7 are the corners 1, 2, 5, 6
    // of the cell before it in x, so each step reads only four new points.
    const std::uint32_t n = pointsPerSide - 1;
    const std::size_t dy = pointsPerSide;
    const std::size_t dz = dy * pointsPerSide;
    auto inside = [this](std::size_t i) { return static_cast<std::uint32_t>(points[i].inside); };
    const GridCell* cell = cells.data();
    for (std::uint32_t z = 0; z < n; ++z) {
        for (std::uint32_t y = 0; y < n; ++y) {
            std::size_t i = dy * y + dz * z;
            std::uint32_t low =
                inside(i) | inside(i + dy) << 3 | inside(i + dz) << 4 | inside(i + dy + dz) << 7;
            for (std::uint32_t x = 0; x < n; ++x, ++cell) {
                ++i;
                const std::uint32_t high = inside(i) << 1 | inside(i + dy) << 2 |
                                           inside(i + dz) << 5 | inside(i + dy + dz) << 6;
                const std::uint32_t r = low | high;
                if (r != 0 && r != 255) polygonizeCell(*cell, r);
                low = (high >> 1 & 0x11u) | (high << 1 & 0x88u);
            }
        }
    }
    // mesh.computeNormals() restricted to the vertices in use: the same sums
    // in the same order, without two passes over every edge's vertex. The
    // vertices of uncrossed edges keep their zero normals.
    mesh.addFaceNormals();
    for (GridEdge* edge : doneEdges_) Mesh::normalise(*edge->vertex);
}

}  // namespace demo
