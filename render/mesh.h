#pragma once
#include <vector>

#include "render/vertex.h"
#include "scenes/renderable.h"

namespace demo {

/// An indexed triangle list drawn from client-side vertex arrays. Generators
/// append vertices and triangles, then call computeNormals(); deforming meshes
/// write positions in place and call it again. Rendering copies nothing; it
/// hands the triangles to the driver in list order, in runs of at most
/// kHandoffTriangles, so that rasterising starts before the last is
/// transformed (render/raster_handoff.h).
class Mesh : public Renderable {
  public:
    void render() override;

    /// Smooth per-vertex normals: the area-weighted sum of the faces' normals,
    /// normalised with fastInverseSqrt. Unused vertices get (0, 0, 0).
    void computeNormals();

    /// The middle step of computeNormals: adds every triangle's unnormalised
    /// face normal, in list order, to the normals of its three vertices.
    void addFaceNormals();

    /// The last step of computeNormals for one vertex: scales its normal to
    /// unit length with fastInverseSqrt; a zero normal stays zero.
    static void normalise(Vertex& vertex);

    /// Resizes the vertex list; new slots hold the zero vertex with alpha 1.
    void resizeVertices(std::size_t count) { vertices.resize(count); }

    std::vector<Triangle> triangles;  // every index < vertices.size()
    std::vector<Vertex> vertices;
};

}  // namespace demo
