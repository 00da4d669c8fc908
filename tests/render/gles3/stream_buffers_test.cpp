// What a draw uploads: the span of vertices its triangles use, and their
// indices shifted to the start of that span.
#include "render/gles3/stream_buffers.h"

#include <gtest/gtest.h>

#include <vector>

namespace demo {
namespace {

TEST(IndexSpan, IsTheSmallestAndLargestIndexOfTheTrianglesGiven) {
    struct Case {
        const char* name;
        std::vector<Triangle> triangles;
        std::size_t count;  // of them looked at
        // In the order first, last, empty. Emptiness needs its own flag because every 32-bit value
        // is a possible index, up to 0xffffffff in the last case.
        IndexSpan expected;
    };
    const Case cases[] = {
        {"none", {}, 0, {0, 0, true}},
        {"none of some", {{4, 5, 6}}, 0, {0, 0, true}},
        {"one", {{7, 3, 5}}, 1, {3, 7, false}},
        {"from zero", {{0, 1, 2}, {2, 1, 3}}, 2, {0, 3, false}},
        {"a later slab", {{120, 90, 100}, {95, 130, 91}}, 2, {90, 130, false}},
        {"the first of two only", {{10, 11, 12}, {0, 50, 1}}, 1, {10, 12, false}},
        {"the largest index", {{0xffffffffu, 5, 0xfffffff0u}}, 1, {5, 0xffffffffu, false}},
    };
    for (const Case& c : cases) {
        // For the first case data() may be null, so a count of 0 must return before reading a
        // triangle.
        const IndexSpan span = indexSpan(c.triangles.data(), c.count);
        EXPECT_EQ(span.empty, c.expected.empty) << c.name;
        // first and last carry no meaning in an empty span, so they are not compared.
        if (span.empty) continue;
        EXPECT_EQ(span.first, c.expected.first) << c.name;
        EXPECT_EQ(span.last, c.expected.last) << c.name;
    }
}

TEST(ShiftIndices, SubtractsTheSpansFirstInTheirOrder) {
    const std::vector<Triangle> triangles{{90, 95, 91}, {100, 90, 130}};
    std::vector<std::uint32_t> shifted{7, 7, 7, 7, 7, 7, 7, 7, 7};  // longer: resized
    // The count is in triangles: two give six indices, each less 90, so 130 becomes 40.
    shiftIndices(triangles.data(), triangles.size(), 90, shifted);
    EXPECT_EQ(shifted, (std::vector<std::uint32_t>{0, 5, 1, 10, 0, 40}));
    // Reuses the output of the call above: it must shrink from six to three, with nothing left
    // over, and a first of 0 leaves indices unchanged.
    shiftIndices(triangles.data(), 1, 0, shifted);
    EXPECT_EQ(shifted, (std::vector<std::uint32_t>{90, 95, 91}));
}

}  // namespace
}  // namespace demo
