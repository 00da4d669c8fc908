#pragma once
#include <vector>

#include "base/renderable.h"
#include "base/vertex.h"

namespace demo {

/// An indexed triangle list drawn from client-side vertex arrays. Generators
/// append vertices and triangles, then call computeNormals(); deforming meshes
/// write positions in place and call it again. Rendering copies nothing; it
/// hands the triangles to the driver in list order, in runs of at most
/// kHandoffTriangles, so that rasterising starts before the last is
/// transformed (render/raster_handoff.h).
class Mesh : public Renderable {
  public:
    /// bindArrays(), then drawTriangles over the whole list (an empty list
    /// still issues its draw, of 0 indices).
    void render() override;

    /// Points the driver's vertex, normal and colour arrays at the vertices
    /// (texture coordinates off). The vertex list must not be resized while
    /// they are in use. Inside a drawing section of the caller's.
    void bindArrays() const;
    /// Draws triangles [first, first + count) from the bound arrays, in runs
    /// of at most kHandoffTriangles, each handed to the rasteriser before the
    /// next is transformed. count 0 issues one draw of 0 indices. Inside a
    /// drawing section of the caller's.
    void drawTriangles(std::size_t first, std::size_t count) const;

    /// Smooth per-vertex normals: the area-weighted sum of the faces' normals,
    /// normalised with fastInverseSqrt. Unused vertices get (0, 0, 0).
    void computeNormals();

    /// The middle step of computeNormals: adds every triangle's unnormalised
    /// face normal, in list order, to the normals of its three vertices.
    void addFaceNormals() { addFaceNormals(0, triangles.size()); }
    /// The same for triangles [first, last) only.
    void addFaceNormals(std::size_t first, std::size_t last);
    /// The same for one triangle.
    void addFaceNormal(const Triangle& t) { addFaceNormal(vertices.data(), t); }
    /// The same for one triangle of another vertex list (indices into v).
    static void addFaceNormal(Vertex* v, const Triangle& t) {
        const Vec3& p0 = v[t.a].position;
        const Vec3 n = cross(v[t.b].position - p0, v[t.c].position - p0);
        v[t.a].normal += n;
        v[t.b].normal += n;
        v[t.c].normal += n;
    }

    /// The last step of computeNormals for one vertex: scales its normal to
    /// unit length with fastInverseSqrt; a zero normal stays zero.
    static void normalise(Vertex& vertex);

    /// Resizes the vertex list; new slots hold the zero vertex with alpha 1.
    void resizeVertices(std::size_t count) { vertices.resize(count); }

    std::vector<Triangle> triangles;  // every index < vertices.size()
    std::vector<Vertex> vertices;
};

}  // namespace demo
