// Flattening of Bézier curves into chords, and tidying of contours.
#include "platform/glyphs/glyph_contours.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/angles.h"

namespace demo {
namespace {

using Curve = std::function<Point2(float)>;

// Measures flattened Bézier curves against the exact ones. quadratic() and cubic() return the true
// curve as a function of t from 0 to 1; worstError() samples it to find how far it strays from the
// chords, and worstTurn() finds the sharpest bend between them. The flattening functions append to
// a contour that must already hold the start point, so each test seeds it first. The last test
// covers tidyContour, which edits its contour in place and returns whether it is still usable.
Curve quadratic(Point2 p0, Point2 p1, Point2 p2) {
    return [=](float t) {
        const float s = 1 - t;
        return Point2{s * s * p0.x + 2 * s * t * p1.x + t * t * p2.x,
                      s * s * p0.y + 2 * s * t * p1.y + t * t * p2.y};
    };
}

// The points are captured by value, so the returned function outlives this call. At t = 0.5 the
// weights are 1/8, 3/8, 3/8 and 1/8.
Curve cubic(Point2 p0, Point2 p1, Point2 p2, Point2 p3) {
    return [=](float t) {
        const float s = 1 - t;
        return Point2{
            s * s * s * p0.x + 3 * s * s * t * p1.x + 3 * s * t * t * p2.x + t * t * t * p3.x,
            s * s * s * p0.y + 3 * s * s * t * p1.y + 3 * s * t * t * p2.y + t * t * t * p3.y};
    };
}

float distanceToSegment(Point2 p, Point2 a, Point2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // A chord of no length would divide by zero, so it counts as the single point a.
    float t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0f;
    // Keeps the nearest point on the segment: for p (3, 1) and a chord from (0, 0) to (2, 0), t is
    // 1.5, cut to 1, and the distance is that to (2, 0), about 1.41.
    t = std::fmax(0.0f, std::fmin(1.0f, t));
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

/// Largest distance from the curve, sampled finely, to the nearest chord.
float worstError(const Curve& curve, const Contour& chords) {
    float worst = 0;
    for (int i = 0; i <= 2000; ++i) {
        const Point2 p = curve(static_cast<float>(i) / 2000.0f);
        // With fewer than two points there is no chord, the distance stays infinite and the
        // tolerance check fails.
        float nearest = INFINITY;
        for (std::size_t k = 0; k + 1 < chords.size(); ++k)
            nearest = std::fmin(nearest, distanceToSegment(p, chords[k], chords[k + 1]));
        worst = std::fmax(worst, nearest);
    }
    return worst;
}

/// Largest turn in degrees between consecutive chords.
float worstTurn(const Contour& chords) {
    float worst = 0;
    // Written as k + 2 < size because size - 2 would wrap around for short contours.
    for (std::size_t k = 0; k + 2 < chords.size(); ++k) {
        const float ax = chords[k + 1].x - chords[k].x, ay = chords[k + 1].y - chords[k].y;
        const float bx = chords[k + 2].x - chords[k + 1].x, by = chords[k + 2].y - chords[k + 1].y;
        // The cross and dot products give the angle without normalising: (1, 0) followed by (1, 1)
        // gives atan2(1, 1), or 45 degrees. The sign is dropped, so left and right turns count
        // alike.
        worst = std::fmax(worst, std::fabs(std::atan2(ax * by - ay * bx, ax * bx + ay * by)));
    }
    return worst * kDegreesPerRadian;
}

TEST(Flattening, ChordsStayWithinToleranceAndTurnGentlyAndEndOnTheEndPoint) {
    struct Case {
        const char* name;
        Point2 p0, p1, p2, p3;
        bool isCubic;
    };
    const Case cases[] = {
        {"quarter bow of an 'o' (em)", {0.3f, 0.0f}, {0.3f, 0.3f}, {0.0f, 0.3f}, {}, false},
        {"tight turn near a serif", {0.0f, 0.0f}, {0.02f, 0.0f}, {0.02f, 0.02f}, {}, false},
        {"S-shaped cubic", {0.0f, 0.0f}, {0.4f, 0.0f}, {0.0f, 0.5f}, {0.4f, 0.5f}, true},
        {"wide cubic arc", {0.0f, 0.0f}, {0.0f, 0.55f}, {0.7f, 0.55f}, {0.7f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Contour chords{c.p0};
        if (c.isCubic)
            flattenCubic(c.p0, c.p1, c.p2, c.p3, kFlatness, chords);
        else
            flattenQuadratic(c.p0, c.p1, c.p2, kFlatness, chords);
        const Curve curve = c.isCubic ? cubic(c.p0, c.p1, c.p2, c.p3) : quadratic(c.p0, c.p1, c.p2);
        EXPECT_LE(worstError(curve, chords), kFlatness);
        EXPECT_LE(worstTurn(chords), 15.0f);  // about 10, uneven along the curve
        const Point2 end = c.isCubic ? c.p3 : c.p2;
        // Exact equality, since a rounded end point would leave a gap to whatever follows in the
        // contour.
        EXPECT_EQ(chords.back().x, end.x);
        EXPECT_EQ(chords.back().y, end.y);
    }
}

TEST(Flattening, StraightCurveIsOneChord) {
    Contour chords{{0, 0}};
    flattenQuadratic({0, 0}, {0.5f, 0}, {1, 0}, kFlatness, chords);
    // The seeded start and the end point, with nothing between.
    EXPECT_EQ(chords.size(), 2u);
}

TEST(TidyContour, DropsRepeatsAndTheClosingPointAndRejectsDegenerateContours) {
    Contour square{{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}, {0, 0}};
    EXPECT_TRUE(tidyContour(square));
    ASSERT_EQ(square.size(), 4u);
    // The points left are (0, 0), (1, 0), (1, 1) and (0, 1). Had the first point gone instead of
    // the closing one, y here would be 0.
    EXPECT_EQ(square[3].y, 1.0f);

    // Without its closing point this has two points left, which enclose no area.
    Contour line{{0, 0}, {1, 0}, {0, 0}};
    EXPECT_FALSE(tidyContour(line));
}

}  // namespace
}  // namespace demo
