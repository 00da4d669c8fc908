// The outline-glyph service of the backend (fontconfig and FreeType, or GDI): which face "Arial"
// becomes, the advances, and the solids of every character.
#include "platform/outline_glyphs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/glyph_checks.h"

namespace demo {
namespace {

using testing::boundsOf;
using testing::frontCovers;
using testing::geometryFaults;
using testing::Part;
using testing::signedArea;
using testing::wallEnclosedArea;

class ArialGlyphs : public ::testing::Test {
  protected:
    void SetUp() override {
        face = outlineFace("Arial");
        ASSERT_NE(face, nullptr) << "no face for \"Arial\" (is fonts-liberation installed?)";
    }
    const GlyphShape& glyph(unsigned char c) const { return face->glyphs[c]; }
    const OutlineFace* face = nullptr;
};

TEST_F(ArialGlyphs, ArialIsAMetricCompatibleBoldFaceSharedByItsOtherName) {
    EXPECT_THAT(face->source, ::testing::HasSubstr("Bold"));
    // Arial Bold's advances, in 2048ths of an em, hold for every metric-compatible face.
    struct Case {
        char c;
        int units;
    };
    for (const Case& c : {Case{'A', 1479}, Case{' ', 569}, Case{'o', 1251}, Case{'m', 1821}})
        EXPECT_FLOAT_EQ(glyph(c.c).advance, c.units / 2048.0f) << "'" << c.c << "'";
    EXPECT_EQ(outlineFace("arial"), face);
}

TEST_F(ArialGlyphs, HStandsOnTheBaselineAboutSevenTenthsOfAnEmHigh) {
    const testing::Bounds b = boundsOf(glyph('H'));
    EXPECT_NEAR(b.minY, 0.0f, 1e-6f);
    EXPECT_NEAR(b.maxY, 0.7f, 0.03f);  // cap height: 0.716 in Arial, 0.688 in Liberation Sans
    EXPECT_EQ(b.minZ, -kGlyphDepth);
    EXPECT_EQ(b.maxZ, 0.0f);
    EXPECT_GT(b.minX, 0.0f);
    EXPECT_LT(b.maxX, glyph('H').advance);
}

TEST_F(ArialGlyphs, EveryCharacterIsASoundSolidWithItsHolesOpen) {
    // Faces where they belong, windings with the normals, walls facing out.
    // The walls enclose what the front covers: a filled hole would make the
    // front cover more. Only where two parts of a composite overlap (the ring
    // of Å, the cedilla of Ç) do the walls enclose more, and there the walls
    // inside the overlap may face more glyph.
    int solids = 0;
    std::vector<int> overlapping;
    for (int code = 0; code < kGlyphCount; ++code) {
        const GlyphShape& shape = face->glyphs[code];
        if (shape.indices.empty()) continue;
        ++solids;
        SCOPED_TRACE(::testing::Message() << "code " << code);
        const double front = signedArea(shape, Part::Front);
        const double walled = wallEnclosedArea(shape);
        EXPECT_GT(front, 0.0);
        EXPECT_NEAR(signedArea(shape, Part::Back), -front, 1e-6);
        EXPECT_LT(front, walled + 1e-4);
        const bool overlaps = walled > front + 1e-4;
        if (overlaps) overlapping.push_back(code);
        for (const std::string& fault : geometryFaults(shape))
            if (!overlaps || fault.find("faces into the glyph") == std::string::npos)
                ADD_FAILURE() << fault;
    }
#ifdef DEMO_BAKED_GLYPHS
    EXPECT_EQ(solids, 126 - 32);  // printable ASCII but the space
#else
    EXPECT_GT(solids, 180);  // printable ASCII and most of Latin-1
#endif
    EXPECT_LE(overlapping.size(), 8u);
    for (const int code : overlapping)
        EXPECT_GE(code, 128) << "ASCII glyph " << code << " overlaps";
}

TEST_F(ArialGlyphs, CentreOfAnOIsNotCoveredButItsRingIs) {
    for (const char c : {'o', 'O', '0'}) {
        SCOPED_TRACE(::testing::Message() << "'" << c << "'");
        const testing::Bounds b = boundsOf(glyph(c));
        const Point2 centre{(b.minX + b.maxX) / 2, (b.minY + b.maxY) / 2};
        EXPECT_FALSE(frontCovers(glyph(c), centre));
        EXPECT_TRUE(frontCovers(glyph(c), {b.minX + 0.03f, centre.y}));
    }
}

TEST_F(ArialGlyphs, CurvesAreFlattenedFinely) {
    // The two rings of an 'O' are close to circles of radius 0.36 and 0.23 em;
    // chords of a circle of radius r stray by at most kFlatness only if there
    // are at least π / sqrt(2 kFlatness / r) of them: 42 and 34.
    const GlyphShape& o = glyph('O');
    int wallTriangles = 0;
    for (std::size_t t = 0; t < o.indices.size() / 3; ++t)
        if (testing::partOf(o, t) == Part::Wall) ++wallTriangles;
    EXPECT_GE(wallTriangles / 2, 42 + 34);
}

TEST(OutlineGlyphs, MissingFaceIsReportedOnceAndGivesNothing) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(outlineFace("No Such Face 4711"), nullptr);
    EXPECT_EQ(outlineFace("No Such Face 4711"), nullptr);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr("\"No Such Face 4711\""));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
}

}  // namespace
}  // namespace demo
