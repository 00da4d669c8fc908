/*
 * Streams vertices and indices from the caller's memory into the two buffers of one vertex array
 * and draws from them. A triangle draw finds the index range its triangles use, uploads that slice
 * with matching indices, then draws; a line strip takes the same path without indices. Binding the
 * vertex array comes first, because the element buffer binding belongs to it, while uploadVertices
 * binds the array buffer itself.
 */
#include "render/gles3/stream_buffers.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "render/gles3/lighting_shader.h"

namespace demo {

IndexSpan indexSpan(const Triangle* triangles, std::size_t count) {
    IndexSpan span;
    // An empty list leaves here, before triangles[0] is read to seed both ends of the range.
    if (count == 0) return span;
    std::uint32_t low = triangles[0].a;
    std::uint32_t high = low;
    for (std::size_t i = 0; i < count; ++i) {
        const Triangle& t = triangles[i];
        low = std::min({low, t.a, t.b, t.c});
        high = std::max({high, t.a, t.b, t.c});
    }
    span.first = low;
    span.last = high;
    span.empty = false;
    return span;
}

// With first = 5, triangle (5, 7, 6) becomes 0, 2, 1. No index may be below first, or the unsigned
// subtraction wraps.
void shiftIndices(const Triangle* triangles, std::size_t count, std::uint32_t first,
                  std::vector<std::uint32_t>& out) {
    out.resize(3 * count);
    for (std::size_t i = 0; i < count; ++i) {
        out[3 * i] = triangles[i].a - first;
        out[3 * i + 1] = triangles[i].b - first;
        out[3 * i + 2] = triangles[i].c - first;
    }
}

StreamBuffers::StreamBuffers() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    constexpr GLsizei stride = sizeof(Vertex);
    const auto offset = [](std::size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    // Each pointer call records the buffer bound to GL_ARRAY_BUFFER at that moment, so
    // vertexBuffer must be bound by now. Later uploads keep the buffer's name and need no new
    // pointers.
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(Vertex, position)));
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(Vertex, normal)));
    glVertexAttribPointer(kColourAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          offset(offsetof(Vertex, colour)));
    glEnableVertexAttribArray(kPositionAttribute);
    glEnableVertexAttribArray(kNormalAttribute);
    glEnableVertexAttribArray(kColourAttribute);
}

void StreamBuffers::bind(bool withNormals) {
    glBindVertexArray(vertexArray);
    // normalsOn mirrors the enable flag kept in the vertex array, which the constructor turned on;
    // the two must change together.
    if (withNormals == normalsOn) return;
    if (withNormals)
        glEnableVertexAttribArray(kNormalAttribute);
    else
        glDisableVertexAttribArray(kNormalAttribute);
    normalsOn = withNormals;
}

void StreamBuffers::uploadVertices(const Vertex* vertices, std::size_t count) {
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), vertices,
                 GL_STREAM_DRAW);
}

void StreamBuffers::drawTriangles(const Vertex* vertices, const Triangle* triangles,
                                  std::size_t count, bool withNormals) {
    bind(withNormals);
    const IndexSpan span = indexSpan(triangles, count);
    if (!span.empty) {
        // Both ends count: indices 5 … 9 take 9 - 5 + 1 = 5 vertices.
        uploadVertices(vertices + span.first, std::size_t{span.last} - span.first + 1);
        // With first 0 the triangles are uploaded as they lie, which relies on a Triangle being
        // three packed 32-bit indices.
        const void* indices = triangles;
        if (span.first != 0) {
            shiftIndices(triangles, count, span.first, shifted);
            indices = shifted.data();
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Triangle)),
                     indices, GL_STREAM_DRAW);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(3 * count), GL_UNSIGNED_INT, nullptr);
}

void StreamBuffers::drawLineStrip(const Vertex* vertices, std::size_t count, const Vec3& normal) {
    bind(true);
    line.assign(vertices, vertices + count);
    for (Vertex& v : line) v.normal = normal;
    // An empty strip uploads nothing, yet its draw of 0 vertices is still issued.
    if (count > 0) uploadVertices(line.data(), count);
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(count));
}

}  // namespace demo
