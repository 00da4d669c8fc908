#pragma once
// The outline-glyph service: a face name resolved by the system (bold), its
// glyphs read as outlines (fontconfig and FreeType on Linux, GDI on
// Windows), flattened and extruded into solids in em units. Each face is
// built once per process and shared by every font that names it. Main
// thread only. The system's font libraries stay inside platform/.
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/glyph_shape.h"

namespace demo {

/// Character codes that get a glyph: 0 … 254 (Windows-1252, as single bytes).
inline constexpr int kGlyphCount = 255;

struct OutlineFace {
    std::string source;  // the font file fontconfig chose, or GDI's full face name
    std::array<GlyphShape, kGlyphCount> glyphs;  // by character code; empty where the face has none
};

/// The glyphs of the bold face that the system finds for name (the named
/// family or a metric-compatible stand-in such as Liberation Sans for
/// "Arial"), built on first use and kept until the process ends. Null, after
/// one line on standard error naming the face, if there is no such face or
/// it cannot be read.
const OutlineFace* outlineFace(std::string_view name);

/// Builds the glyphs of name anew, bypassing the cache (benchmarks). Null,
/// after one line on standard error, on failure.
std::unique_ptr<OutlineFace> loadOutlineFace(std::string_view name);

}  // namespace demo
