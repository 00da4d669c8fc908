#include "render/outline_font.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

#include "base/frame_sections.h"
#include "platform/outline_glyphs.h"
#include "render/glyph_lists.h"
#include "shell/render_window.h"

namespace demo {

OutlineFont::OutlineFont(RenderWindow* window, std::string_view faceName, const Color4& colour,
                         std::string_view text)
    : colour(colour) {
    std::memcpy(this->text, text.data(), std::min(text.size(), kMaxTextLength));
    if (window == nullptr || !window->hasContext()) return;
    listBase = glGenLists(kFontLists);
    const OutlineFace* face = outlineFace(faceName);
    if (listBase == 0 || face == nullptr) return;  // lists (if any) stay empty
    const std::uint32_t solids = faceGlyphLists(*face, window->contextId());
    if (solids == 0) return;
    for (int code = 0; code < kGlyphCount; ++code) {
        const GlyphShape& shape = face->glyphs[code];
        glyphMetrics[code].gmfCellIncX = shape.advance;
        glNewList(listBase + code, GL_COMPILE);
        if (!shape.indices.empty()) glCallList(solids + code);
        glTranslatef(shape.advance, 0.0f, 0.0f);
        glEndList();
    }
}

OutlineFont::~OutlineFont() {
    if (listBase != 0) glDeleteLists(listBase, kFontLists);
}

float OutlineFont::width() const {
    float sum = 0.0f;
    for (const char* c = text; *c != '\0'; ++c)
        sum += glyphMetrics[static_cast<unsigned char>(*c)].gmfCellIncX;
    return sum;
}

void OutlineFont::render() {
    const FrameSectionScope drawing(FrameSection::Drawing);
    glTranslatef(-0.5f * width(), 0.0f, 0.0f);
    glEnable(GL_NORMALIZE);  // nodes above may scale the text
    if (listBase != 0) {     // without lists of its own, list c could be another font's
        glPushAttrib(GL_LIST_BIT);
        glColor4f(colour.r, colour.g, colour.b, colour.a);
        glListBase(listBase);
        glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
        glPopAttrib();
    }
    glFrontFace(GL_CCW);
    glDisable(GL_NORMALIZE);
}

}  // namespace demo
