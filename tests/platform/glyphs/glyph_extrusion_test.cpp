// Solids from hand-made contours: faces, holes, walls, fill rules and both
// contour orientations.
#include "platform/glyphs/glyph_extrusion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/angles.h"
#include "tests/support/glyph_checks.h"

namespace demo {
namespace {

using testing::boundsOf;
using testing::frontCovers;
using testing::geometryFaults;
using testing::Part;
using testing::signedArea;
using testing::wallEnclosedArea;

/// Axis-aligned square from (x0, y0) to (x1, y1), clockwise seen from +z.
Contour clockwiseSquare(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

Contour reversed(Contour c) {
    std::reverse(c.begin(), c.end());
    return c;
}

GlyphShape extrude(std::vector<Contour> contours, FillRule rule, FilledSide side) {
    GlyphShape shape;
    EXPECT_TRUE(extrudeContours(std::move(contours), rule, side, shape));
    return shape;
}

void expectSound(const GlyphShape& shape) {
    for (const std::string& fault : geometryFaults(shape)) ADD_FAILURE() << fault;
}

TEST(GlyphExtrusion, FrameKeepsItsHoleOpenInBothOrientations) {
    // A 1 × 1 square with a 0.5 × 0.5 hole: TrueType (outer clockwise) and CFF
    // (outer counter-clockwise) orientation.
    const Contour outer = clockwiseSquare(0, 0, 1, 1);
    const Contour hole = reversed(clockwiseSquare(0.25f, 0.25f, 0.75f, 0.75f));
    struct Case {
        FilledSide side;
        std::vector<Contour> contours;
    };
    const Case cases[] = {{FilledSide::Right, {outer, hole}},
                          {FilledSide::Left, {reversed(outer), reversed(hole)}}};
    for (const Case& c : cases) {
        const GlyphShape frame = extrude(c.contours, FillRule::NonZero, c.side);
        expectSound(frame);
        EXPECT_NEAR(signedArea(frame, Part::Front), 0.75, 1e-6);
        EXPECT_NEAR(signedArea(frame, Part::Back), -0.75, 1e-6);
        EXPECT_NEAR(wallEnclosedArea(frame), 0.75, 1e-6);
        EXPECT_FALSE(frontCovers(frame, {0.5f, 0.5f}));
        EXPECT_TRUE(frontCovers(frame, {0.1f, 0.5f}));
        const testing::Bounds b = boundsOf(frame);
        EXPECT_EQ(b.minZ, -kGlyphDepth);
        EXPECT_EQ(b.maxZ, 0.0f);
    }
}

TEST(GlyphExtrusion, FillRuleDecidesWhetherANestedContourOfTheSameTurnIsAHole) {
    const std::vector<Contour> nested = {clockwiseSquare(0, 0, 1, 1),
                                         clockwiseSquare(0.25f, 0.25f, 0.75f, 0.75f)};
    EXPECT_NEAR(signedArea(extrude(nested, FillRule::NonZero, FilledSide::Right), Part::Front), 1.0,
                1e-6);
    EXPECT_NEAR(signedArea(extrude(nested, FillRule::EvenOdd, FilledSide::Right), Part::Front),
                0.75, 1e-6);
}

TEST(GlyphExtrusion, OverlappingContoursFillTheirUnionOnce) {
    // Two unit squares overlapping by half: the tessellator must split the
    // crossing edges (its combine step) and cover 1.5 square units once.
    const GlyphShape shape =
        extrude({clockwiseSquare(0, 0, 1, 1), clockwiseSquare(0.5f, 0, 1.5f, 1)}, FillRule::NonZero,
                FilledSide::Right);
    EXPECT_NEAR(signedArea(shape, Part::Front), 1.5, 1e-6);
    EXPECT_TRUE(frontCovers(shape, {1.25f, 0.5f}));
}

TEST(GlyphExtrusion, SharpCornersKeepHardEdgesAndGentleTurnsShareANormal) {
    // A square has four hard corners: two wall vertex pairs at each, so 16
    // wall vertices. A 32-gon's walls turn by 11.25 degrees: one pair per point.
    const GlyphShape square =
        extrude({clockwiseSquare(0, 0, 1, 1)}, FillRule::NonZero, FilledSide::Right);
    Contour circle;
    for (int i = 0; i < 32; ++i) {
        const float a = -kTwoPi * static_cast<float>(i) / 32.0f;  // clockwise
        circle.push_back({std::cos(a), std::sin(a)});
    }
    const GlyphShape round = extrude({circle}, FillRule::NonZero, FilledSide::Right);
    const auto wallVertices = [](const GlyphShape& s) {
        return std::count_if(s.vertices.begin(), s.vertices.end(),
                             [](const GlyphVertex& v) { return v.normal.z == 0.0f; });
    };
    EXPECT_EQ(wallVertices(square), 16);
    EXPECT_EQ(wallVertices(round), 64);
    expectSound(round);
}

TEST(GlyphExtrusion, DegenerateContoursAddNothing) {
    GlyphShape shape;
    EXPECT_TRUE(
        extrudeContours({{{0, 0}, {1, 1}}, {}}, FillRule::NonZero, FilledSide::Right, shape));
    EXPECT_TRUE(shape.vertices.empty());
    EXPECT_TRUE(shape.indices.empty());
}

}  // namespace
}  // namespace demo
