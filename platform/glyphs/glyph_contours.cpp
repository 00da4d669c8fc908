#include "platform/glyphs/glyph_contours.h"

#include <algorithm>
#include <cmath>

#include "base/angles.h"

namespace demo {

namespace {

constexpr float kMaxTurn = radiansFromDegrees(10.0f);  // radians per chord
constexpr int kMaxPieces = 128;                        // chords per curve, at most

Point2 operator-(Point2 a, Point2 b) {
    return {a.x - b.x, a.y - b.y};
}
float length(Point2 a) {
    return std::sqrt(a.x * a.x + a.y * a.y);
}

/// Angle in radians (0..π) between the directions a and b; 0 if either is zero.
float turn(Point2 a, Point2 b) {
    return std::fabs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
}

/// Chords needed for a curve whose second derivative stays below curvature
/// (em) and whose tangent turns by turning (radians): the chord error of n
/// equal parameter steps is at most curvature / (8 n²).
int pieces(float curvature, float turning, float tolerance) {
    const float byError = std::ceil(std::sqrt(curvature / (8.0f * tolerance)));
    const float byTurn = std::ceil(turning / kMaxTurn);
    return std::clamp(static_cast<int>(std::max(byError, byTurn)), 1, kMaxPieces);
}

}  // namespace

void flattenQuadratic(Point2 p0, Point2 p1, Point2 p2, float tolerance, Contour& out) {
    const Point2 second{p0.x - 2.0f * p1.x + p2.x, p0.y - 2.0f * p1.y + p2.y};
    const int n = pieces(2.0f * length(second), turn(p1 - p0, p2 - p1), tolerance);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float s = 1.0f - t;
        out.push_back({s * s * p0.x + 2.0f * s * t * p1.x + t * t * p2.x,
                       s * s * p0.y + 2.0f * s * t * p1.y + t * t * p2.y});
    }
}

void flattenCubic(Point2 p0, Point2 p1, Point2 p2, Point2 p3, float tolerance, Contour& out) {
    const Point2 d1{p0.x - 2.0f * p1.x + p2.x, p0.y - 2.0f * p1.y + p2.y};
    const Point2 d2{p1.x - 2.0f * p2.x + p3.x, p1.y - 2.0f * p2.y + p3.y};
    const float turning = turn(p1 - p0, p2 - p1) + turn(p2 - p1, p3 - p2);
    const int n = pieces(6.0f * std::max(length(d1), length(d2)), turning, tolerance);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float s = 1.0f - t;
        const float a = s * s * s, b = 3.0f * s * s * t, c = 3.0f * s * t * t, d = t * t * t;
        out.push_back(
            {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
    }
}

bool tidyContour(Contour& contour) {
    const auto same = [](Point2 a, Point2 b) { return a.x == b.x && a.y == b.y; };
    contour.erase(std::unique(contour.begin(), contour.end(), same), contour.end());
    while (contour.size() > 1 && same(contour.front(), contour.back())) contour.pop_back();
    return contour.size() >= 3;
}

}  // namespace demo
