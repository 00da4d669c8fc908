#pragma once
// Closed glyph contours as polygons in em units, and the flattening of the
// quadratic and cubic Bézier pieces they are drawn with into line segments.
#include <vector>

namespace demo {

struct Point2 {
    float x = 0.0f;  // em, +x along the line of text
    float y = 0.0f;  // em, baseline at 0, +y up
};

/// One closed contour: the last point joins the first (not repeated).
using Contour = std::vector<Point2>;

/// Largest distance a flattened curve may stray from the true curve, in em:
/// under half a pixel for a letter 300 pixels tall.
inline constexpr float kFlatness = 0.001f;

/// Appends the points after p0 of the quadratic Bézier p0, p1, p2 (ending
/// with p2), so that no chord strays more than tolerance from the curve and
/// no two chords turn by much more than 10 degrees.
void flattenQuadratic(Point2 p0, Point2 p1, Point2 p2, float tolerance, Contour& out);

/// The same for the cubic Bézier p0, p1, p2, p3.
void flattenCubic(Point2 p0, Point2 p1, Point2 p2, Point2 p3, float tolerance, Contour& out);

/// Drops repeated points (also a last point equal to the first); true when
/// at least three points are left, so the contour encloses an area.
bool tidyContour(Contour& contour);

}  // namespace demo
