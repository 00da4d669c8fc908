// A face's glyph solids gathered for one vertex and one index buffer: each
// character's range names its own triangles, and its last normal is the one
// GL 1.x leaves current after replaying it.
#include "render/gles3/glyph_buffers.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/outline_glyphs.h"

namespace demo {
namespace {

GlyphShape shape(int vertices, std::vector<std::uint32_t> indices, float advance) {
    GlyphShape s;
    for (int i = 0; i < vertices; ++i)
        s.vertices.push_back(
            {Vec3{static_cast<float>(i), advance, 0}, Vec3{0, 0, static_cast<float>(i + 1)}});
    s.indices = std::move(indices);
    s.advance = advance;
    return s;
}

TEST(GatherGlyphSolids, EveryCharacterDrawsItsOwnTrianglesAndKeepsItsAdvance) {
    auto face = std::make_unique<OutlineFace>();
    face->glyphs['A'] = shape(3, {0, 1, 2}, 0.7f);
    face->glyphs[' '] = shape(0, {}, 0.28f);                 // a space: an advance only
    face->glyphs['B'] = shape(4, {0, 1, 2, 2, 3, 0}, 0.6f);  // last index 0
    face->glyphs[254] = shape(3, {2, 0, 1}, 0.5f);
    const GlyphSolids solids = gatherGlyphSolids(*face);
    ASSERT_EQ(solids.characters.size(), static_cast<std::size_t>(kGlyphCount));
    EXPECT_EQ(solids.vertices.size(), 6u * (3 + 4 + 3));
    EXPECT_EQ(solids.indices.size(), 3u + 6 + 3);

    struct Expected {
        unsigned char code;
        std::uint32_t indexCount;
        float advance;
        float lastNormalZ;  // of the glyph's vertex drawn last
    };
    const Expected expected[] = {{' ', 0, 0.28f, 0},
                                 {'A', 3, 0.7f, 3},
                                 {'B', 6, 0.6f, 1},
                                 {254, 3, 0.5f, 2},
                                 {'C', 0, 0, 0}};
    for (const Expected& e : expected) {
        const GlyphRange& range = solids.characters[e.code];
        EXPECT_EQ(range.indexCount, e.indexCount) << e.code;
        EXPECT_EQ(range.advance, e.advance) << e.code;
        EXPECT_EQ(range.lastNormal.z, e.lastNormalZ) << e.code;
        // The range's indices name this glyph's vertices (their y is its advance).
        for (std::uint32_t k = 0; k < range.indexCount; ++k) {
            const std::uint32_t vertex = solids.indices[range.firstIndex + k];
            ASSERT_LT(6u * vertex + 5, solids.vertices.size()) << e.code;
            EXPECT_EQ(solids.vertices[6 * vertex + 1], e.advance) << e.code;
            EXPECT_EQ(solids.vertices[6 * vertex + 0],
                      static_cast<float>(face->glyphs[e.code].indices[k]))
                << e.code;
        }
    }
}

}  // namespace
}  // namespace demo
