#pragma once
// Smooth per-vertex normals of a triangle list: the area-weighted sum of the
// faces' normals, normalised with fastInverseSqrt. The steps are exposed so
// that the polygonizer can run them slab by slab with the same sums in the
// same order.
#include <cstddef>

#include "base/mesh_data.h"
#include "base/vec3.h"

namespace demo {

/// Every vertex's normal anew; unused vertices get (0, 0, 0).
void computeNormals(MeshData& mesh);

/// The middle step of computeNormals: adds the unnormalised face normal of
/// each of triangles [first, last), in list order, to its three vertices.
void addFaceNormals(MeshData& mesh, std::size_t first, std::size_t last);

/// The same for one triangle of a vertex list (indices into v).
inline void addFaceNormal(Vertex* v, const Triangle& t) {
    const Vec3& p0 = v[t.a].position;
    const Vec3 n = cross(v[t.b].position - p0, v[t.c].position - p0);
    v[t.a].normal += n;
    v[t.b].normal += n;
    v[t.c].normal += n;
}

/// The last step of computeNormals for one vertex: scales its normal to unit
/// length with fastInverseSqrt; a zero normal stays zero.
void normalise(Vertex& vertex);

}  // namespace demo
