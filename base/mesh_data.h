#pragma once
// An indexed triangle list: the vertex and triangle buffer that generators,
// particle systems and the polygonizer fill and render/ draws (render/mesh.h).
#include <cstddef>
#include <vector>

#include "base/vertex.h"

namespace demo {

struct MeshData {
    /// Resizes the vertex list; new slots hold the zero vertex with alpha 1.
    void resizeVertices(std::size_t count) { vertices.resize(count); }

    std::vector<Triangle> triangles;  // every index < vertices.size()
    std::vector<Vertex> vertices;
};

}  // namespace demo
