#pragma once
// Vertex records copied into GL buffers at each draw: OpenGL ES 3 and WebGL 2
// draw from buffers only, and the show's vertices may change between two
// draws of one bind (an isosurface binds once, then draws each slab as it
// extracts it). A draw uploads just the vertices its indices use, first …
// last, and its indices shifted down by first; each upload takes fresh
// storage, so no draw waits for one before it. Positions, normals and
// colours are read at the 48-byte stride of base/vertex.h.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/vertex.h"

namespace demo {

/// The vertices a list of triangles uses: indices first … last.
struct IndexSpan {
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    bool empty = true;  // no triangles: no vertex used
};

/// The smallest and largest index of count triangles.
IndexSpan indexSpan(const Triangle* triangles, std::size_t count);
/// The indices of count triangles minus first, in order, into out (resized).
void shiftIndices(const Triangle* triangles, std::size_t count, std::uint32_t first,
                  std::vector<std::uint32_t>& out);

class StreamBuffers {
  public:
    /// Makes the vertex array and its two buffers in the current context.
    StreamBuffers();
    StreamBuffers(const StreamBuffers&) = delete;
    StreamBuffers& operator=(const StreamBuffers&) = delete;

    /// Draws count triangles of vertices; withNormals false leaves the
    /// normal to the constant attribute value. count 0 still draws (nothing).
    void drawTriangles(const Vertex* vertices, const Triangle* triangles, std::size_t count,
                       bool withNormals);
    /// Draws count vertices as one line strip with their positions and
    /// colours, every one with normal: copied with it into the buffer, so
    /// the driver reads the same layout as for triangles and compiles no
    /// other vertex fetch for lines (llvmpipe: a stall of 100 ms or more).
    void drawLineStrip(const Vertex* vertices, std::size_t count, const Vec3& normal);

  private:
    /// Binds the vertex array with the normal array on or off.
    void bind(bool withNormals);
    /// Copies count vertices from vertices into the vertex buffer's fresh storage.
    void uploadVertices(const Vertex* vertices, std::size_t count);

    std::uint32_t vertexArray = 0;
    std::uint32_t vertexBuffer = 0;
    std::uint32_t indexBuffer = 0;
    bool normalsOn = true;
    std::vector<std::uint32_t> shifted;  // indices of the last draw that needed shifting
    std::vector<Vertex> line;            // the last line strip's vertices with their normal
};

}  // namespace demo
