#pragma once
// One line of solid 3D text in one colour, drawn centred on its local origin
// in x with its baseline at y = 0, one em = one unit, extruded 0.2 towards −z.
// Each font owns a table of characters in its window's device (character c
// draws its solid and moves the pen by its advance), given back with it. The
// glyph solids come from the outline-glyph service, tessellated once per
// face, and are stored once per face and device; a font's table uses them,
// so 56 fonts cost little more than one.
// render() turns Normalize on and off again, sets the front face back to
// counter-clockwise and leaves the modelview moved by the centring and the
// advances: draw it under a TransformNode.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/color4.h"
#include "base/renderable.h"
#include "render/device.h"

namespace demo {

class RenderWindow;

/// Characters per font: one for each character code 0 … 255.
inline constexpr int kFontLists = 256;
/// Longest text kept; longer texts are cut.
inline constexpr std::size_t kMaxTextLength = 255;

/// Per-character layout: only the advance is used.
struct GlyphMetrics {
    float gmfCellIncX = 0.0f;  // em the pen moves along +x after the glyph
};

class OutlineFont : public Renderable {
  public:
    /// Builds the font for faceName in window's device. Without a context,
    /// or if the face is missing, the text draws nothing and every advance is 0.
    OutlineFont(RenderWindow* window, std::string_view faceName, const Color4& colour,
                std::string_view text);
    /// Gives the font back: a font goes before its window.
    ~OutlineFont() override;
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    void render() override;

    /// Sum of the advances of text's characters, em.
    float width() const;

    Color4 colour;
    Device* device = nullptr;  // its window's; null without a context
    FontHandle handle;         // id 0: none was made
    std::array<GlyphMetrics, kFontLists> glyphMetrics{};
    char text[kMaxTextLength + 1] = {};  // zero-terminated, zero-padded
};

}  // namespace demo
