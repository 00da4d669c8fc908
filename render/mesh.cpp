#include "render/mesh.h"

#include <algorithm>

#include "base/frame_sections.h"
#include "render/device.h"
#include "render/raster_handoff.h"

namespace demo {

void Mesh::render() {
    const FrameSectionScope drawing(FrameSection::Drawing);
    bindTriangleVertices(blend.drawn(vertices));
    drawTriangleRuns(*this, 0, triangles.size());
}

void bindTriangleVertices(const MeshData& mesh) {
    bindTriangleVertices(mesh.vertices);
}

void bindTriangleVertices(const std::vector<Vertex>& vertices) {
    currentDevice().bindLitVertices(vertices.data(), vertices.size());
}

void drawTriangleRuns(const MeshData& mesh, std::size_t first, std::size_t count) {
    // In runs of at most kHandoffTriangles, each handed to the rasteriser
    // before the next is transformed; the same triangles in the same order.
    Device& device = currentDevice();
    const std::size_t end = first + count;
    do {
        const std::size_t run = std::min(end - first, kHandoffTriangles);
        device.drawTriangles(mesh.triangles.data() + first, run);
        handOffTriangles(run);
        first += run;
    } while (first < end);
}

}  // namespace demo
