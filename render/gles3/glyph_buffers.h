#pragma once
// A face's glyph solids in GL buffers, for text without display lists: one
// vertex buffer of positions and normals for every glyph (em units) and one
// index buffer of their triangles, with each character's range in it, its
// advance and the normal its last vertex gives (GL 1.x leaves that as the
// current normal after the character). Made once per face and context, it
// goes with the context.
#include <array>
#include <cstdint>
#include <vector>

#include "base/vec3.h"

namespace demo {

struct OutlineFace;

/// One character of a face.
struct GlyphRange {
    std::uint32_t firstIndex = 0;  // into the index buffer
    std::uint32_t indexCount = 0;  // 0: the character draws nothing
    float advance = 0.0f;          // em the pen moves along +x after it
    Vec3 lastNormal;               // of the vertex drawn last
};

/// The CPU side of a face's buffers: what goes into them, and the ranges.
struct GlyphSolids {
    /// Position then normal of each vertex, em and unit, 6 floats a vertex.
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;  // triangles into vertices, every glyph's in turn
    std::vector<GlyphRange> characters;  // by character code, 0 … kGlyphCount − 1
};

/// Gathers face's glyphs into one vertex and one index list.
GlyphSolids gatherGlyphSolids(const OutlineFace& face);

/// The buffers of one face in the current context, with a vertex array
/// that reads positions and normals from them (colour stays constant).
class GlyphBuffers {
  public:
    explicit GlyphBuffers(const OutlineFace& face);
    GlyphBuffers(const GlyphBuffers&) = delete;
    GlyphBuffers& operator=(const GlyphBuffers&) = delete;

    /// Binds the vertex array and its index buffer for the draws that follow.
    void bind() const;
    /// Character code's range; an empty one past the face's glyphs.
    const GlyphRange& character(unsigned char code) const;

  private:
    std::vector<GlyphRange> characters;
    std::uint32_t vertexArray = 0;
    std::array<std::uint32_t, 2> buffers{};  // vertices, indices
};

}  // namespace demo
