#include "render/mesh.h"

#include <GL/gl.h>

#include <algorithm>

#include "render/frame_sections.h"
#include "render/raster_handoff.h"
#include "sim/fast_math.h"

namespace demo {

void Mesh::render() {
    const FrameSectionScope drawing(FrameSection::Drawing);
    const auto* v = reinterpret_cast<const unsigned char*>(vertices.data());
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, position));
    glNormalPointer(GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, normal));
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, colour));
    // In runs of at most kHandoffTriangles, each handed to the rasteriser
    // before the next is transformed; the same triangles in the same order.
    // An empty mesh still issues its draw, of 0 indices.
    std::size_t first = 0;
    do {
        const std::size_t count = std::min(triangles.size() - first, kHandoffTriangles);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(3 * count), GL_UNSIGNED_INT,
                       triangles.data() + first);
        handOffTriangles(count);
        first += count;
    } while (first < triangles.size());
}

void Mesh::computeNormals() {
    for (Vertex& vertex : vertices) vertex.normal = Vec3{};
    addFaceNormals();
    for (Vertex& vertex : vertices) normalise(vertex);
}

void Mesh::addFaceNormals() {
    for (const Triangle& t : triangles) {
        const Vec3& p0 = vertices[t.a].position;
        const Vec3 n = cross(vertices[t.b].position - p0, vertices[t.c].position - p0);
        vertices[t.a].normal += n;
        vertices[t.b].normal += n;
        vertices[t.c].normal += n;
    }
}

void Mesh::normalise(Vertex& vertex) {
    const float r = static_cast<float>(fastInverseSqrt(lengthSquared(vertex.normal)));
    vertex.normal *= r;
}

}  // namespace demo
