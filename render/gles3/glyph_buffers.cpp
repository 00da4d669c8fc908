/*
 * Packs all glyphs of a face into one vertex and one index buffer, so that a character is drawn as
 * a range of indices. gatherGlyphSolids builds the lists and ranges in memory; the GlyphBuffers
 * constructor uploads the lists and keeps the ranges. A draw then calls bind and looks up its
 * range with character.
 */
#include "render/gles3/glyph_buffers.h"

#include <GLES3/gl3.h>

#include "platform/outline_glyphs.h"
#include "render/gles3/lighting_shader.h"

namespace demo {

GlyphSolids gatherGlyphSolids(const OutlineFace& face) {
    GlyphSolids solids;
    solids.characters.resize(kGlyphCount);
    for (int code = 0; code < kGlyphCount; ++code) {
        const GlyphShape& shape = face.glyphs[code];
        GlyphRange& range = solids.characters[code];
        range.advance = shape.advance;
        // Read before this glyph's indices are appended, so it marks where they begin.
        range.firstIndex = static_cast<std::uint32_t>(solids.indices.size());
        range.indexCount = static_cast<std::uint32_t>(shape.indices.size());
        if (!shape.indices.empty()) range.lastNormal = shape.vertices[shape.indices.back()].normal;
        // Shifts the glyph's own indices to the shared list: after 24 floats, that is 4 vertices,
        // its index 2 becomes 6.
        const auto base = static_cast<std::uint32_t>(solids.vertices.size() / 6);
        for (const GlyphVertex& v : shape.vertices)
            solids.vertices.insert(solids.vertices.end(), {v.position.x, v.position.y, v.position.z,
                                                           v.normal.x, v.normal.y, v.normal.z});
        for (const std::uint32_t i : shape.indices) solids.indices.push_back(base + i);
    }
    return solids;
}

GlyphBuffers::GlyphBuffers(const OutlineFace& face) {
    GlyphSolids solids = gatherGlyphSolids(face);
    characters = std::move(solids.characters);
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(2, buffers.data());
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(solids.vertices.size() * sizeof(float)),
                 solids.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound by now; bind then brings the
    // index buffer back with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(solids.indices.size() * sizeof(std::uint32_t)),
                 solids.indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 6 * sizeof(float);
    glEnableVertexAttribArray(kPositionAttribute);
    glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormalAttribute);
    glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // With the array off, the colour comes from the constant that drawText sets.
    glDisableVertexAttribArray(kColourAttribute);
    // Keeps later index buffer bindings from changing this vertex array.
    glBindVertexArray(0);
}

void GlyphBuffers::bind() const {
    glBindVertexArray(vertexArray);
}

const GlyphRange& GlyphBuffers::character(unsigned char code) const {
    // Static, so the returned reference outlives the call; its zero count and advance neither draw
    // nor move.
    static const GlyphRange none;
    return code < characters.size() ? characters[code] : none;
}

}  // namespace demo
