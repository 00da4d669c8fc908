#include "render/mesh.h"

#include <GL/gl.h>

#include <algorithm>

#include "base/frame_sections.h"
#include "render/raster_handoff.h"
#include "sim/fast_math.h"

namespace demo {

void Mesh::render() {
    const FrameSectionScope drawing(FrameSection::Drawing);
    bindArrays();
    drawTriangles(0, triangles.size());
}

void Mesh::bindArrays() const {
    const auto* v = reinterpret_cast<const unsigned char*>(vertices.data());
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, position));
    glNormalPointer(GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, normal));
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, colour));
}

void Mesh::drawTriangles(std::size_t first, std::size_t count) const {
    // In runs of at most kHandoffTriangles, each handed to the rasteriser
    // before the next is transformed; the same triangles in the same order.
    const std::size_t end = first + count;
    do {
        const std::size_t run = std::min(end - first, kHandoffTriangles);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(3 * run), GL_UNSIGNED_INT,
                       triangles.data() + first);
        handOffTriangles(run);
        first += run;
    } while (first < end);
}

void Mesh::computeNormals() {
    for (Vertex& vertex : vertices) vertex.normal = Vec3{};
    addFaceNormals();
    for (Vertex& vertex : vertices) normalise(vertex);
}

void Mesh::addFaceNormals(std::size_t first, std::size_t last) {
    for (std::size_t i = first; i < last; ++i) addFaceNormal(triangles[i]);
}

void Mesh::normalise(Vertex& vertex) {
    const float r = static_cast<float>(fastInverseSqrt(lengthSquared(vertex.normal)));
    vertex.normal *= r;
}

}  // namespace demo
