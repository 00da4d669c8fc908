/*
 * Hands a line strip's vertices, as its blend supplies them, to the current device in one draw.
 */
#include "render/line_strip.h"

#include "base/frame_sections.h"
#include "render/device.h"

namespace demo {

void LineStrip::render() {
    const FrameSectionScope drawing(FrameSection::Drawing);
    const std::vector<Vertex>& drawn = blend.drawn(vertices);
    currentDevice().drawLineStrip(drawn.data(), drawn.size());
}

}  // namespace demo
