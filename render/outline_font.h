#pragma once
// One line of solid 3D text in one colour, drawn centred on its local origin
// in x with its baseline at y = 0, one em = one unit, extruded 0.2 towards −z.
// Each font owns 256 display lists (list listBase + c draws character c and
// moves the pen by its advance), deleted with it. The glyph solids come from the outline-glyph
// service, tessellated once per face, and are compiled once per face and GL
// context (render/glyph_lists.h); a font's lists call them, so 56 fonts cost
// little more than one.
// render() turns GL_NORMALIZE on and off again, keeps the list base with
// glPushAttrib(GL_LIST_BIT), sets the front face back to GL_CCW and leaves the
// modelview moved by the centring and the advances: draw it under a TransformNode.
#include <array>
#include <cstdint>
#include <string_view>

#include "base/color4.h"
#include "base/renderable.h"

namespace demo {

class RenderWindow;

/// Display lists per font: one for each character code 0 … 255.
inline constexpr int kFontLists = 256;
/// Longest text kept; longer texts are cut.
inline constexpr std::size_t kMaxTextLength = 255;

/// Per-character layout: only the advance is used.
struct GlyphMetrics {
    float gmfCellIncX = 0.0f;  // em the pen moves along +x after the glyph
};

class OutlineFont : public Renderable {
  public:
    /// Builds the lists for faceName in window's GL context. Without a
    /// context, or if the face is missing, the text draws nothing and every
    /// advance is 0.
    OutlineFont(RenderWindow* window, std::string_view faceName, const Color4& colour,
                std::string_view text);
    /// Gives the lists back: a font goes before its window's GL context.
    ~OutlineFont() override;
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    void render() override;

    /// Sum of the advances of text's characters, em.
    float width() const;

    Color4 colour;
    std::uint32_t listBase = 0;  // first of kFontLists lists; 0: none were made
    std::array<GlyphMetrics, kFontLists> glyphMetrics{};
    char text[kMaxTextLength + 1] = {};  // zero-terminated, zero-padded
};

}  // namespace demo
