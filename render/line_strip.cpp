#include "render/line_strip.h"

#include "base/frame_sections.h"
#include "render/device.h"

namespace demo {

void LineStrip::render() {
    const FrameSectionScope drawing(FrameSection::Drawing);
    currentDevice().drawLineStrip(vertices.data(), vertices.size());
}

}  // namespace demo
