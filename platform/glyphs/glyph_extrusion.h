#pragma once
// Turns the flattened contours of a glyph into a solid: the GLU tessellator
// fills the front face (z = 0, facing +z) and the back face (z = −kGlyphDepth,
// facing −z), holes left open, and side walls join the two along every
// contour, facing outward. Runs on the CPU; needs no GL context.
#include <vector>

#include "base/angles.h"
#include "platform/glyph_shape.h"
#include "platform/glyphs/glyph_contours.h"

namespace demo {

/// Which points the contours enclose: TrueType and CFF glyphs use NonZero.
enum class FillRule { NonZero, EvenOdd };

/// The side of a contour, walking along it, on which the glyph is filled:
/// Right for TrueType (outer contours clockwise), Left for CFF.
enum class FilledSide { Right, Left };

/// Two wall segments whose outward normals turn by less than this share a
/// smooth normal; sharper corners keep a hard edge. Radians.
inline constexpr float kSmoothWallAngle = radiansFromDegrees(30.0f);

/// Appends the solid of contours to shape (positions in em, as the contours).
/// Repeated points are dropped, contours of fewer than three points ignored.
/// False, with shape unchanged, if the tessellator fails.
bool extrudeContours(std::vector<Contour> contours, FillRule rule, FilledSide side,
                     GlyphShape& shape);

}  // namespace demo
