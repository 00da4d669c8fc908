#pragma once
// Glyph solids baked at build time: tools/bake_glyphs.cpp runs the run-time
// path (outline_glyphs.h: fontconfig and FreeType, the GLU tessellator) on
// the build machine and writes the finished solids of the faces the show
// names into generated C++ source (build/<preset>/generated/baked_glyphs.cpp),
// as the tables below. This file decodes them back into OutlineFaces, vertex
// for vertex and index for index, with no font, no font library and no
// tessellator at run time: the letters of the browser build, and of any
// build configured with DEMO_BAKED_GLYPHS=ON (baked_outline_glyphs.cpp then
// serves outlineFace() from here).
//
// The tables keep a solid in the layout glyph_extrusion.cpp gives it, so
// that most of it need not be stored: the face points once (the front face
// at frontZ, the back face a copy at backZ, the walls standing on the
// contour points, which come first), the front triangles (the back ones are
// their mirror), one or two wall normals per contour point. The bake checks
// that every glyph decodes to exactly what the run-time path built, and
// fails otherwise. Floats are stored as their IEEE-754 bits, so that every
// compiler reads the same values.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "platform/outline_glyphs.h"

namespace demo {

/// The float whose IEEE-754 bits are bits (std::bit_cast, which the
/// browser build's older standard library lacks).
inline float floatFromBits(std::uint32_t bits) {
    static_assert(sizeof(float) == sizeof(std::uint32_t));
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

/// One baked glyph: how many entries of each of its face's streams are its
/// own, taken in turn from where the glyph before it stopped.
struct BakedGlyph {
    std::uint8_t code;  // character code, 0 … 254; glyphs by increasing code
    std::uint8_t
        filledSide;          // 0: walls wound for TrueType's contours (FilledSide::Right), 1: CFF's
    std::uint16_t points;    // face points (contour points first, then the tessellator's own)
    std::uint16_t contours;  // wall contours, their lengths in contourLengths
    std::uint16_t triangles;  // front triangles, 3 entries each in triangles
    std::uint32_t advance;    // bits of the advance (float, em)
};

/// The baked glyphs of one face; every code not among glyphs is empty, as
/// for a face without that character.
struct BakedFace {
    const char* name;                             // the face name the show asks for
    const char* source;                           // OutlineFace::source when it was baked
    std::uint32_t frontZ, backZ;                  // bits: z of the front and back faces (em)
    std::uint32_t frontNormal[3], backNormal[3];  // bits: the faces' normals
    std::span<const BakedGlyph> glyphs;
    std::span<const std::uint16_t> contourLengths;  // points per wall contour
    std::span<const std::uint32_t> points;          // bits: x, y per face point (em)
    std::span<const std::uint16_t> triangles;       // front triangles: points of the glyph
    std::span<const std::uint8_t>
        corners;  // per contour point: 0 smooth (one wall normal), 1 sharp (two)
    std::span<const std::uint32_t> wallNormals;  // bits: x, y, z per wall normal
};

/// The faces of the generated source, by name as the show asks for them.
std::span<const BakedFace> bakedFaceTables();

/// The OutlineFace of face's tables. Null if they do not add up (a damaged
/// table: a stream too short, an index out of range).
std::unique_ptr<OutlineFace> decodeBakedFace(const BakedFace& face);

/// As outlineFace() (outline_glyphs.h) over the baked faces: the face baked
/// under name (compared as fontconfig does, ignoring ASCII case), decoded on
/// first use and kept until the process ends. Null, after one line on
/// standard error naming the face (once per name), for a name not baked.
const OutlineFace* bakedOutlineFace(std::string_view name);

/// The baked face decoded anew, bypassing the cache; null after one line on
/// standard error for a name not baked.
std::unique_ptr<OutlineFace> loadBakedOutlineFace(std::string_view name);

}  // namespace demo
