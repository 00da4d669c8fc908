#pragma once
#include <cstddef>

#include "base/mesh_data.h"
#include "base/renderable.h"
#include "render/vertex_blend.h"
#include "sim/mesh_normals.h"

namespace demo {

/// An indexed triangle list drawn by the device from the vertices where they
/// lie. Generators append vertices and triangles, then call computeNormals();
/// deforming meshes write positions in place and call it again. Rendering
/// copies nothing; it hands the triangles to the device in list order, in
/// runs of at most kHandoffTriangles, so that rasterising starts before the
/// last is transformed (render/raster_handoff.h).
class Mesh : public Renderable, public MeshData {
  public:
    /// Binds the vertices (blended where a picture blends), then draws the
    /// whole list (an empty list still issues its draw, of 0 indices).
    void render() override;

    /// Keeps the vertices as they are, in a smooth show: call it at the start
    /// of each tick that moves them.
    void keepVertices() { blend.keep(vertices); }

    /// Smooth per-vertex normals (sim/mesh_normals.h).
    void computeNormals() { demo::computeNormals(*this); }
    /// Adds every triangle's unnormalised face normal, in list order, to the
    /// normals of its three vertices.
    void addFaceNormals() { demo::addFaceNormals(*this, 0, triangles.size()); }
    /// The same for triangles [first, last) only.
    void addFaceNormals(std::size_t first, std::size_t last) {
        demo::addFaceNormals(*this, first, last);
    }

  private:
    VertexBlend blend;  // kept vertices and the last blend drawn
};

/// Points the device's position, normal and colour inputs at mesh's vertices
/// (texture coordinates off). The vertex list must not be resized while they
/// are in use. Inside a drawing section of the caller's.
void bindTriangleVertices(const MeshData& mesh);
/// The same for a list of vertices of its own (a blend of mesh's).
void bindTriangleVertices(const std::vector<Vertex>& vertices);
/// Draws triangles [first, first + count) of mesh from the bound vertices, in
/// runs of at most kHandoffTriangles, each handed to the rasteriser before
/// the next is transformed. count 0 issues one draw of 0 indices. Inside a
/// drawing section of the caller's.
void drawTriangleRuns(const MeshData& mesh, std::size_t first, std::size_t count);

}  // namespace demo
