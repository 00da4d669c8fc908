/*
 * Rebuilds vertex normals in three passes whose order matters: clear, accumulate face normals,
 * scale to unit length.
 */
#include "sim/mesh_normals.h"

#include "sim/fast_math.h"

namespace demo {

void computeNormals(MeshData& mesh) {
    // The faces only add to what is there, so normals left from before would distort the sums.
    for (Vertex& vertex : mesh.vertices) vertex.normal = Vec3{};
    addFaceNormals(mesh, 0, mesh.triangles.size());
    for (Vertex& vertex : mesh.vertices) normalise(vertex);
}

void addFaceNormals(MeshData& mesh, std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i)
        addFaceNormal(mesh.vertices.data(), mesh.triangles[i]);
}

void normalise(Vertex& vertex) {
    const float r = static_cast<float>(fastInverseSqrt(lengthSquared(vertex.normal)));
    vertex.normal *= r;
}

}  // namespace demo
