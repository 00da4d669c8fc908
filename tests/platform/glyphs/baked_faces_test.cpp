// The baked faces (platform/glyphs/baked_faces.h) against the run-time path
// they were baked from: the same solids bit for bit, every vertex, normal,
// index and advance of every baked code; nothing for the codes not baked;
// a name not baked gives nothing and one line.
#include "platform/glyphs/baked_faces.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <string>

#include "platform/outline_glyphs.h"

namespace demo {
namespace {

// Compares the faces decoded from the baked tables with the same faces built at run time, using
// the bit patterns of the floats so that no tolerance can hide a difference. The tables drive the
// comparison: a code in a table's glyph list must match the run-time glyph, and a code outside it
// must be empty. The remaining tests cover the shared lookup by name, the single line on stderr
// for an unknown name, and tables whose arrays hold too little or too much for the decoder.
std::uint32_t bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

/// Where two vectors differ, bit for bit; empty when equal.
std::string vecDifference(const char* what, const Vec3& baked, const Vec3& built) {
    // Bits tell 0.0 from -0.0, which == would call equal, and let a NaN match an identical NaN.
    if (bits(baked.x) == bits(built.x) && bits(baked.y) == bits(built.y) &&
        bits(baked.z) == bits(built.z))
        return {};
    // Callers compare the result with an empty string, so this text, baked values first, becomes
    // the failure message.
    return ::testing::PrintToString(std::vector<float>{baked.x, baked.y, baked.z}) + " for " +
           what + " " + ::testing::PrintToString(std::vector<float>{built.x, built.y, built.z});
}

TEST(BakedFaces, HoldTheShowsFaceWithPrintableAscii) {
    ASSERT_FALSE(bakedFaceTables().empty());
    const auto arial =
        std::find_if(bakedFaceTables().begin(), bakedFaceTables().end(),
                     [](const BakedFace& f) { return std::string(f.name) == "Arial"; });
    // Stops the test here, since arial is dereferenced next.
    ASSERT_NE(arial, bakedFaceTables().end()) << "every text of the show names \"Arial\"";
    std::vector<int> codes;
    for (const BakedGlyph& g : arial->glyphs) codes.push_back(g.code);
    // Printable ASCII is the minimum; a table may hold further codes.
    for (int code = 32; code <= 126; ++code)
        EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << "code " << code;
}

TEST(BakedFaces, AreTheRunTimeSolidsBitForBit) {
    for (const BakedFace& table : bakedFaceTables()) {
        SCOPED_TRACE(::testing::Message() << "face \"" << table.name << "\"");
        // Needs the font itself at hand when the test runs, while the baked face comes from the
        // tables alone.
        const std::unique_ptr<OutlineFace> built = loadOutlineFace(table.name);
        const std::unique_ptr<OutlineFace> baked = loadBakedOutlineFace(table.name);
        ASSERT_NE(built, nullptr);
        ASSERT_NE(baked, nullptr);
        // Different sources would mean that another font was built than the one baked, which would
        // explain mismatches further down.
        EXPECT_EQ(baked->source, built->source);
        // Indexed by character code, so each code in a table must lie below kGlyphCount.
        std::vector<bool> isBaked(kGlyphCount, false);
        for (const BakedGlyph& g : table.glyphs) isBaked[g.code] = true;
        int compared = 0;
        for (int code = 0; code < kGlyphCount; ++code) {
            SCOPED_TRACE(::testing::Message() << "code " << code);
            const GlyphShape& b = baked->glyphs[code];
            if (!isBaked[code]) {
                EXPECT_TRUE(b.vertices.empty() && b.indices.empty());
                // Exactly +0.0; a negative zero would fail.
                EXPECT_EQ(bits(b.advance), 0u);
                continue;
            }
            const GlyphShape& r = built->glyphs[code];
            ++compared;
            EXPECT_EQ(bits(b.advance), bits(r.advance)) << b.advance << " for " << r.advance;
            EXPECT_EQ(b.indices, r.indices);
            // Must stop the test on a mismatch, because the loop below indexes both arrays by the
            // run-time count.
            ASSERT_EQ(b.vertices.size(), r.vertices.size());
            for (std::size_t i = 0; i < r.vertices.size(); ++i) {
                EXPECT_EQ(vecDifference("position", b.vertices[i].position, r.vertices[i].position),
                          "")
                    << "vertex " << i;
                EXPECT_EQ(vecDifference("normal", b.vertices[i].normal, r.vertices[i].normal), "")
                    << "vertex " << i;
            }
        }
        // Catches a code listed twice: it is compared once but counted twice in the table's size.
        EXPECT_EQ(compared, static_cast<int>(table.glyphs.size()));
    }
}

TEST(BakedFaces, AreFoundWhateverTheCaseAndShared) {
    const OutlineFace* face = bakedOutlineFace("Arial");
    ASSERT_NE(face, nullptr);
    // Pointers are compared, not contents: every spelling must lead to the same face object.
    EXPECT_EQ(bakedOutlineFace("arial"), face);
    EXPECT_EQ(bakedOutlineFace("ARIAL"), face);
    // Advances are in ems: 1479 of 2048 units is about 0.722.
    EXPECT_FLOAT_EQ(face->glyphs['A'].advance, 1479 / 2048.0f);
}

TEST(BakedFaces, ANameNotBakedGivesNothingAndOneLine) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(bakedOutlineFace("No Such Face 4711"), nullptr);
    // Asked again on purpose: the count of one newline below proves that the second request stays
    // silent.
    EXPECT_EQ(bakedOutlineFace("No Such Face 4711"), nullptr);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr("\"No Such Face 4711\""));
    EXPECT_THAT(said, ::testing::HasSubstr("Arial"));  // what there is
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;

    ::testing::internal::CaptureStderr();
    // The loading function reports an unknown name too, not just the shared lookup.
    EXPECT_EQ(loadBakedOutlineFace("Liberation Sans"), nullptr);
    said = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(said, ::testing::HasSubstr("\"Liberation Sans\""));
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

TEST(BakedFaces, DamagedTablesGiveNothing) {
    const BakedFace& table = bakedFaceTables().front();
    BakedFace cut = table;
    // Shortens the copy's view by one element; the table's own data is untouched.
    cut.triangles = cut.triangles.first(cut.triangles.size() - 1);
    EXPECT_EQ(decodeBakedFace(cut), nullptr);
    BakedFace longer = table;
    // Surplus data must be refused just as missing data is, so the decoder has to use up each
    // array exactly.
    longer.wallNormals = std::span<const std::uint32_t>(table.points);  // more than it reads
    EXPECT_EQ(decodeBakedFace(longer), nullptr);
}

}  // namespace
}  // namespace demo
