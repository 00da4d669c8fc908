/*
 * Checks the soft box of a credit slab: its geometry as built, then its motion under tick(), with
 * no GL context. Eight vertices carry the shape, particles move them through pointers, and
 * distance constraints between them keep the box in form. Tests that look at the constraints alone
 * clear the forces first, so that gravity does not blur the result. The fixture builds a new box
 * for each test, which may therefore deform it freely.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "effects/credits/soft_box.h"
#include "sim/distance_constraint.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

using testing::vec3Near;

constexpr Color4 kPurple{0.5f, 0.0f, 1.0f, 1.0f};

float distance(const Vec3& a, const Vec3& b) {
    return std::sqrt(lengthSquared(a - b));
}

// The first credits slab's box: 10 wide, 0.75 high, 2 deep, centred at (7, 12, 3).
class SoftBoxTest : public ::testing::Test {
  protected:
    // The size is given in full extents, so corners lie 5, 0.375 and 1 from the centre along x, y
    // and z. The centre below must match the one passed here, since the normal and winding checks
    // measure from it.
    SoftBox box{Vec3{10, 0.75f, 2}, Vec3{7, 12, 3}, kPurple};
    Vec3 centre{7, 12, 3};

    DistanceConstraint& constraint(std::size_t i) {
        auto* c = dynamic_cast<DistanceConstraint*>(box.constraints.at(i));
        EXPECT_NE(c, nullptr) << "constraint " << i;
        return *c;
    }
};

TEST_F(SoftBoxTest, CornersStartAroundTheCentreWithTheirCornerNormals) {
    // Corners 0 to 3 form the bottom and 4 to 7 the top, with corner i + 4 directly above corner
    // i. Triangles and constraints refer to corners by these indices.
    const Vec3 expected[SoftBox::kVertexCount] = {
        {12, 11.625f, 4}, {2, 11.625f, 4}, {2, 11.625f, 2}, {12, 11.625f, 2},
        {12, 12.375f, 4}, {2, 12.375f, 4}, {2, 12.375f, 2}, {12, 12.375f, 2},
    };
    ASSERT_EQ(box.vertices.size(), SoftBox::kVertexCount);
    ASSERT_EQ(box.triangles.size(), 12u);
    for (std::size_t i = 0; i < SoftBox::kVertexCount; ++i) {
        SCOPED_TRACE(i);
        const Vertex& v = box.vertices[i];
        EXPECT_EQ(v.position, expected[i]);
        // Each corner normal points away from the centre along the diagonal.
        const Vec3 out = v.position - centre;
        // Only the signs are compared, which puts the normal in the same octant as its corner; the
        // unit length is checked separately.
        EXPECT_EQ(v.normal.x > 0, out.x > 0);
        EXPECT_EQ(v.normal.y > 0, out.y > 0);
        EXPECT_EQ(v.normal.z > 0, out.z > 0);
        EXPECT_NEAR(lengthSquared(v.normal), 1.0f, 1e-5f);
        EXPECT_EQ(v.colour, kPurple);
    }
}

TEST_F(SoftBoxTest, EveryFaceIsWoundOutwards) {
    for (const Triangle& t : box.triangles) {
        const Vec3& p0 = box.vertices[t.a].position;
        // For triangle (0, 4, 5) the edges are (0, 0.75, 0) and (−10, 0.75, 0), whose cross
        // product is (0, 0, 7.5). It points along +z, away from the centre, so the dot product is
        // positive. Swapping two corners would flip the sign.
        const Vec3 n = cross(box.vertices[t.b].position - p0, box.vertices[t.c].position - p0);
        const Vec3 faceCentre =
            (p0 + box.vertices[t.b].position + box.vertices[t.c].position) * (1.0f / 3.0f);
        EXPECT_GT(dot(n, faceCentre - centre), 0.0f) << t.a << " " << t.b << " " << t.c;
    }
}

TEST_F(SoftBoxTest, ParticlesMoveTheVerticesAndShareTheBoxMass) {
    ASSERT_EQ(box.particles.size(), SoftBox::kVertexCount);
    for (std::size_t i = 0; i < SoftBox::kVertexCount; ++i) {
        const Particle& p = box.particles[i];
        EXPECT_EQ(p.position, &box.vertices[i].position);
        // Verlet integration takes velocity from the difference between the two positions, so
        // equal ones mean no initial motion.
        EXPECT_EQ(p.previousPosition, box.vertices[i].position);  // at rest
        // 0.15 shared among 8 particles.
        EXPECT_FLOAT_EQ(p.mass, 0.01875f);
        EXPECT_FLOAT_EQ(p.stepSquared, 0.05f * 0.05f);
        EXPECT_FLOAT_EQ(p.damping, 0.025f);
        EXPECT_FALSE(p.fixed);
    }
    EXPECT_EQ(box.forces.size(), SoftBox::kVertexCount);  // one gravity each
}

TEST_F(SoftBoxTest, FortyConstraintsRestAtTheEdgesAndDiagonalsAsBuilt) {
    ASSERT_EQ(box.constraints.size(), SoftBox::kConstraintCount);
    const float spaceDiagonal = std::sqrt(10.0f * 10.0f + 0.75f * 0.75f + 2.0f * 2.0f);
    // Twelve triangles give three edges each, 36 in all, so an edge shared by two triangles
    // appears twice. The last four, from index 36, are the space diagonals, each √(100 + 0.5625 +
    // 4) ≈ 10.23 long.
    for (std::size_t i = 0; i < SoftBox::kConstraintCount; ++i) {
        SCOPED_TRACE(i);
        DistanceConstraint& c = constraint(i);
        EXPECT_FLOAT_EQ(c.restLength, distance(*c.a, *c.b));
        EXPECT_FLOAT_EQ(c.tolerance, 0.005f);
        if (i >= 36) {
            EXPECT_NEAR(c.restLength, spaceDiagonal, 1e-5f);
        }
    }
    // Triangle (0, 4, 5) gives (0, 4), (0, 5), (4, 5) first; the diagonals end the list.
    EXPECT_EQ(constraint(0).a, &box.vertices[0].position);
    EXPECT_EQ(constraint(0).b, &box.vertices[4].position);
    EXPECT_EQ(constraint(2).a, &box.vertices[4].position);
    EXPECT_EQ(constraint(2).b, &box.vertices[5].position);
    EXPECT_EQ(constraint(39).a, &box.vertices[3].position);
    EXPECT_EQ(constraint(39).b, &box.vertices[5].position);
}

TEST_F(SoftBoxTest, ConstraintsHoldAsBuiltSoATickWithoutGravityLeavesItInPlace) {
    Vec3 before[SoftBox::kVertexCount];
    for (std::size_t i = 0; i < SoftBox::kVertexCount; ++i) before[i] = box.vertices[i].position;
    // Rest lengths equal the distances as built, so satisfying the constraints must not change a
    // single bit; hence the exact comparison, made before any tick.
    for (Constraint* c : box.constraints) c->satisfy();
    for (std::size_t i = 0; i < SoftBox::kVertexCount; ++i)
        EXPECT_EQ(box.vertices[i].position, before[i]) << i;

    // The Verlet step itself may round the last bit of a resting position.
    box.forces.clear();
    box.tick();
    for (std::size_t i = 0; i < SoftBox::kVertexCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(vec3Near(box.vertices[i].position, before[i], 2e-6f));
    }
}

TEST_F(SoftBoxTest, FallsAsOneRigidBodyAndKeepsOutwardNormals) {
    Vec3 before[SoftBox::kVertexCount];
    for (std::size_t i = 0; i < SoftBox::kVertexCount; ++i) before[i] = box.vertices[i].position;
    for (int t = 0; t < 20; ++t) box.tick();

    const float drop = box.vertices[0].position.y - before[0].y;
    EXPECT_LT(drop, -0.1f);
    for (std::size_t i = 0; i < SoftBox::kVertexCount; ++i) {
        SCOPED_TRACE(i);
        // Every corner must have moved by the same drop, straight down, so the fall neither bends
        // nor turns the box.
        EXPECT_TRUE(vec3Near(box.vertices[i].position - before[i], Vec3{0, drop, 0}, 1e-4f));
        const Vertex& v = box.vertices[i];
        EXPECT_NEAR(lengthSquared(v.normal), 1.0f, 0.005f);
        // The centre is moved down with the box; measured from the old one, the top corners would
        // fail once the drop passed 0.375.
        EXPECT_GT(dot(v.normal, v.position - (centre + Vec3{0, drop, 0})), 0.0f);
    }
}

TEST_F(SoftBoxTest, AKnockedCornerIsPulledBackIntoShape) {
    box.forces.clear();
    // Only the current position is changed, so the Verlet step also reads the knock, about 0.37
    // long, as velocity.
    box.vertices[6].position += Vec3{0.3f, -0.2f, 0.1f};
    for (int t = 0; t < 30; ++t) box.tick();
    for (std::size_t i = 0; i < SoftBox::kConstraintCount; ++i) {
        const DistanceConstraint& c = constraint(i);
        // Compares lengths rather than positions, because the box may end up shifted or turned.
        // The 0.02 allowed is wider than the constraints' own tolerance of 0.005.
        EXPECT_NEAR(distance(*c.a, *c.b), c.restLength, 0.02f) << i;
    }
}

}  // namespace
}  // namespace demo
