#pragma once
// Geometric facts of glyph solids, for tests: areas, coverage and a list of
// faults (wrong depth, winding against the normals, walls facing inward).
#include <string>
#include <vector>

#include "platform/glyph_shape.h"
#include "platform/glyphs/glyph_contours.h"

namespace demo::testing {

enum class Part { Front, Back, Wall };

/// Which part a triangle belongs to, by its first vertex normal.
Part partOf(const GlyphShape& shape, std::size_t triangle);

/// Signed xy area (counter-clockwise seen from +z positive) of the triangles of one part.
double signedArea(const GlyphShape& shape, Part part);

/// The area the side walls enclose, from the front edges of the walls
/// oriented by their normals (outward normal on the left of travel gives
/// the filled area). Equals the front area when faces and walls agree and
/// holes are open.
double wallEnclosedArea(const GlyphShape& shape);

/// True if p lies inside a front triangle.
bool frontCovers(const GlyphShape& shape, Point2 p);

/// Descriptions of every violated fact, empty if none: faces at z = 0 and
/// z = −kGlyphDepth only; each triangle winds counter-clockwise seen from the
/// side its normals point to; front triangles wind counter-clockwise from +z;
/// a short step from a wall along its normal leaves the glyph and a step
/// against it enters.
std::vector<std::string> geometryFaults(const GlyphShape& shape);

struct Bounds {
    float minX, minY, minZ, maxX, maxY, maxZ;  // em
};
Bounds boundsOf(const GlyphShape& shape);

}  // namespace demo::testing
