/*
 * Creates a font in the window's device, keeps the advance of each character and draws the text
 * centred by half their sum. The device pointer records whether there is a font to give back: it
 * stays null without a context, and the destructor then does nothing.
 */
#include "render/outline_font.h"

#include <algorithm>
#include <cstring>

#include "base/frame_sections.h"
#include "platform/outline_glyphs.h"
#include "render/render_window.h"

namespace demo {

OutlineFont::OutlineFont(RenderWindow* window, std::string_view faceName, const Color4& colour,
                         std::string_view text)
    : colour(colour) {
    // text starts zeroed and at most 255 of its 256 bytes are filled, so a terminator remains.
    std::memcpy(this->text, text.data(), std::min(text.size(), kMaxTextLength));
    if (window == nullptr || !window->hasContext()) return;
    device = &window->device();
    const OutlineFace* face = outlineFace(faceName);
    handle = device->createFont(face);
    if (!handle.hasGlyphs) return;
    for (int code = 0; code < kGlyphCount; ++code)
        glyphMetrics[code].gmfCellIncX = face->glyphs[code].advance;
}

OutlineFont::~OutlineFont() {
    if (device != nullptr) device->destroyFont(handle);
}

float OutlineFont::width() const {
    float sum = 0.0f;
    // Through unsigned char, code 233 indexes entry 233 even where char is signed and would give
    // -23.
    for (const char* c = text; *c != '\0'; ++c)
        sum += glyphMetrics[static_cast<unsigned char>(*c)].gmfCellIncX;
    return sum;
}

void OutlineFont::render() {
    const FrameSectionScope drawing(FrameSection::Drawing);
    Device& d = currentDevice();
    d.translate(Vec3{-0.5f * width(), 0.0f, 0.0f});
    d.enable(Feature::Normalize);  // nodes above may scale the text
    d.drawText(handle, text, std::strlen(text), colour);
    d.setFrontFaceCounterClockwise();
    d.disable(Feature::Normalize);
}

}  // namespace demo
