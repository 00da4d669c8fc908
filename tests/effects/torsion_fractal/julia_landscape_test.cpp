// The Julia grid's escape counts and the landscape sheet built over it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "effects/torsion_fractal/julia_landscape.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

// The landscape of the first effect: 50 units, heights up to 8, 128 cells.
class TheLandscape : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        landscape = new JuliaLandscape(50.0f, 8.0f, 128, {0.0f, 1.0f, 0.32f, 0.0f},
                                       {0.0f, 1.0f, 0.32f, 1.0f});
    }
    static void TearDownTestSuite() {
        delete landscape;
        landscape = nullptr;
    }
    static const Vertex& vertexAt(std::uint32_t row, std::uint32_t column) {
        return landscape->vertices[row * 129 + column];
    }
    static inline JuliaLandscape* landscape = nullptr;
};

TEST(JuliaGrid, CountsEscapesFromTheStartPointOfEachCell) {
    // c = 0, so z only squares. 4 columns × 2 rows: column j starts at
    // re = 2·j/4, row i at im = 1 + 2·i/4 (rows are divided by the width too).
    const JuliaGrid grid(4, 2, 10, 0.0f, 0.0f, 0.0f, 2.0f, 1.0f, 2.0f);
    struct Case {
        std::uint32_t row, column, count;
    };
    const Case cases[] = {
        {0, 0, 10},  // z = i stays on the unit circle: the maximum
        {0, 1, 3},   // 0.5 + i: |z|² 1.25, 1.56, 2.44, then 5.96
        {0, 2, 1},   // 1 + i → 2i: |z|² = 4 is not below 4
        {1, 0, 1},   // 1.5i → −2.25 (with rows divided by the height it would be 2i: 0)
        {1, 3, 0},   // 1.5 + 1.5i: |z|² = 4.5 at the start, no step
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.at(c.row, c.column), c.count) << "row " << c.row << " column " << c.column;
}

TEST_F(TheLandscape, CentreIsInsideTheSetAndCornersOutside) {
    // Row 64, column 64 starts at (−0.0155, −0.0155): never escapes.
    EXPECT_EQ(landscape->grid.at(64, 64), 24u);
    const Vertex& centre = vertexAt(64, 64);
    EXPECT_FLOAT_EQ(centre.position.y, 8.0f);
    EXPECT_FLOAT_EQ(centre.colour.a, 1.0f);
    for (const std::uint32_t row : {0u, 128u}) {
        for (const std::uint32_t column : {0u, 128u}) {
            EXPECT_EQ(landscape->grid.at(row, column), 0u);
            EXPECT_EQ(vertexAt(row, column).position.y, 0.0f);
            EXPECT_EQ(vertexAt(row, column).colour.a, 0.0f);
        }
    }
}

TEST_F(TheLandscape, HeightAndAlphaFollowTheCountAndNeverPassTheTop) {
    EXPECT_EQ(landscape->vertices.size(), 16641u);
    EXPECT_EQ(landscape->triangles.size(), 32768u);
    std::size_t mismatched = 0;
    for (std::uint32_t row = 0; row <= 128; ++row) {
        for (std::uint32_t column = 0; column <= 128; ++column) {
            const std::uint32_t count = landscape->grid.at(row, column);
            const Vertex& v = vertexAt(row, column);
            const float fraction = static_cast<float>(count) / 24.0f;
            mismatched += count > 24 || std::abs(v.position.y - 8.0f * fraction) > 1e-5f ||
                          std::abs(v.colour.a - fraction) > 1e-6f || v.colour.g != 1.0f ||
                          std::abs(v.colour.b - 0.32f) > 1e-6f || v.colour.r != 0.0f;
        }
    }
    EXPECT_EQ(mismatched, 0u);
}

TEST_F(TheLandscape, RowsRunAlongXColumnsAlongZAndTheSheetFacesUp) {
    EXPECT_FLOAT_EQ(vertexAt(0, 0).position.x, -25.0f);
    EXPECT_FLOAT_EQ(vertexAt(0, 0).position.z, -25.0f);
    EXPECT_FLOAT_EQ(vertexAt(128, 0).position.x, 25.0f);
    EXPECT_FLOAT_EQ(vertexAt(0, 128).position.z, 25.0f);
    EXPECT_FLOAT_EQ(vertexAt(64, 32).position.x, 0.0f);
    EXPECT_FLOAT_EQ(vertexAt(64, 32).position.z, -12.5f);
    // A corner lies in the flat outside: its normal is straight up.
    EXPECT_TRUE(testing::vec3Near(vertexAt(0, 0).normal, Vec3{0, 1, 0}, 0.003f));
    // Every face points up (counter-clockwise seen from above).
    std::size_t facingDown = 0;
    for (const Triangle& t : landscape->triangles) {
        const Vec3& p0 = landscape->vertices[t.a].position;
        const Vec3 face =
            cross(landscape->vertices[t.b].position - p0, landscape->vertices[t.c].position - p0);
        facingDown += face.y <= 0.0f;
    }
    EXPECT_EQ(facingDown, 0u);
}

}  // namespace
}  // namespace demo
