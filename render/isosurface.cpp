#include "render/isosurface.h"

#include "base/frame_sections.h"
#include "render/mesh.h"

namespace demo {

void Isosurface::render() {
    if (blendsSamples()) {
        // A smooth picture: the surface of the samples between the last two
        // ticks, extracted now unless it was made ahead.
        const float alpha = currentBlend().alpha;
        if (!blendedAt(alpha)) {
            extractBlended(alpha, [this](std::size_t first, std::size_t count) {
                const FrameSectionScope drawing(FrameSection::Drawing);
                if (first == 0) bindTriangleVertices(blendedMesh());
                drawTriangleRuns(blendedMesh(), first, count);
            });
            return;
        }
        const FrameSectionScope drawing(FrameSection::Drawing);
        bindTriangleVertices(blendedMesh());
        std::size_t first = 0;
        for (std::size_t end : blendedSlabEnds()) {
            drawTriangleRuns(blendedMesh(), first, end - first);
            first = end;
        }
        return;
    }
    if (!surfaceCurrent()) {
        extract([this](std::size_t first, std::size_t count) {
            const FrameSectionScope drawing(FrameSection::Drawing);
            if (first == 0) bindTriangleVertices(mesh);
            drawTriangleRuns(mesh, first, count);
        });
        return;
    }
    // The same surface: the same draw calls from the vertices as they are.
    const FrameSectionScope drawing(FrameSection::Drawing);
    bindTriangleVertices(mesh);
    std::size_t first = 0;
    for (std::size_t end : slabEnds()) {
        drawTriangleRuns(mesh, first, end - first);
        first = end;
    }
}

}  // namespace demo
