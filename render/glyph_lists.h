#pragma once
// The glyph solids of a face compiled once into display lists per GL
// context: kGlyphCount consecutive lists, list base + c drawing the solid of
// character c (normals and positions only, no advance). Every OutlineFont
// of that face calls them from its own lists, so the geometry is stored once.
// Main thread only.
#include <cstdint>

#include "platform/outline_glyphs.h"

namespace demo {

/// Base of the lists holding face's solids in the current context, which
/// contextId names (RenderWindow::contextId); compiled on first use and kept
/// until the process ends. 0 if GL has no names to give.
std::uint32_t faceGlyphLists(const OutlineFace& face, std::uint32_t contextId);

}  // namespace demo
