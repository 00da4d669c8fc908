/*
 * Turns the glyph solids of a face into display lists and remembers their base for each pair of
 * context and face. The face's address is part of the key, so a face must stay where it is.
 */
#include "render/glyph_lists.h"

#include <GL/gl.h>

#include <map>
#include <utility>

namespace demo {

namespace {

/// Compiles one glyph's triangles into the open display list.
void replay(const GlyphShape& shape) {
    // A glyph without triangles leaves its list empty, and calling that list draws nothing.
    if (shape.indices.empty()) return;
    glBegin(GL_TRIANGLES);
    for (const std::uint32_t i : shape.indices) {
        const GlyphVertex& v = shape.vertices[i];
        // The normal goes first, since glVertex3f takes the normal current at its call.
        glNormal3f(v.normal.x, v.normal.y, v.normal.z);
        glVertex3f(v.position.x, v.position.y, v.position.z);
    }
    glEnd();
}

}  // namespace

std::uint32_t faceGlyphLists(const OutlineFace& face, std::uint32_t contextId) {
    static std::map<std::pair<std::uint32_t, const OutlineFace*>, std::uint32_t> compiled;
    const auto key = std::make_pair(contextId, &face);
    if (const auto known = compiled.find(key); known != compiled.end()) return known->second;

    const std::uint32_t base = glGenLists(kGlyphCount);
    if (base == 0) return 0;  // tried again by the next font
    for (int code = 0; code < kGlyphCount; ++code) {
        glNewList(base + code, GL_COMPILE);
        replay(face.glyphs[code]);
        glEndList();
    }
    compiled.emplace(key, base);
    return base;
}

}  // namespace demo
