#include "render/line_strip.h"

#include <GL/gl.h>

#include "base/frame_sections.h"

namespace demo {

void LineStrip::render() {
    const FrameSectionScope drawing(FrameSection::Drawing);
    const auto* v = reinterpret_cast<const unsigned char*>(vertices.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glVertexPointer(3, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, position));
    glColorPointer(4, GL_FLOAT, sizeof(Vertex), v + offsetof(Vertex, colour));
    glDrawArrays(GL_LINE_STRIP, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace demo
