// The credit slab in a real GL context (its text builds display lists).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "effects/credits/credit_slab.h"
#include "sim/distance_constraint.h"
#include "sim/pin_constraint.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

float distance(const Vec3& a, const Vec3& b) {
    return std::sqrt(lengthSquared(a - b));
}

// The first slab of the credits.
class CreditSlabTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        slab = std::make_unique<CreditSlab>(&gl().window(), anchor, Vec3{7, 12, 3},
                                            Vec3{10, 0.75f, 2}, 13.0f, Color4{0.5f, 0, 1, 1},
                                            Color4{1, 1, 1, 1}, "Vantrelle");
    }
    void tickUntil(std::uint32_t slabTicks) {
        while (slab->slabTicks < slabTicks) slab->tick();
    }
    Vec3& corner(std::size_t r) { return slab->box.vertices[CreditSlab::kRopeCorners[r]].position; }

    Vec3 anchor{4, 11, 0};
    std::unique_ptr<CreditSlab> slab;
};

TEST_F(CreditSlabTest, RopesRunFromTheAnchorToTheCornersOfTheFrontFace) {
    for (std::size_t r = 0; r < CreditSlab::kRopeCount; ++r) {
        SCOPED_TRACE(r);
        const Rope& rope = *slab->ropes[r];
        EXPECT_EQ(rope.vertices.front().position, anchor);
        EXPECT_LT(distance(rope.vertices.back().position, corner(r)), 1e-5f);
        EXPECT_FLOAT_EQ(corner(r).z, 4.0f);  // the box's +z face
    }
}

TEST_F(CreditSlabTest, TheTextRidesOnBoxVertices0134) {
    const std::size_t vertex[4] = {0, 1, 3, 4};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(slab->label.corners[i], &slab->box.vertices[vertex[i]].position) << i;
}

TEST_F(CreditSlabTest, PinsThenTiesFollowTheBoxsOwnFortyConstraints) {
    const std::vector<Constraint*>& list = slab->box.constraints;
    ASSERT_EQ(list.size(), 48u);
    for (std::size_t i = 0; i < 40; ++i)
        EXPECT_NE(dynamic_cast<DistanceConstraint*>(list[i]), nullptr);
    for (std::size_t r = 0; r < CreditSlab::kRopeCount; ++r) {
        SCOPED_TRACE(r);
        auto* pin = dynamic_cast<PinConstraint*>(list[40 + r]);
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->anchor, anchor);
        EXPECT_EQ(pin->position, &slab->ropes[r]->vertices.front().position);

        auto* tie = dynamic_cast<DistanceConstraint*>(list[44 + r]);
        ASSERT_NE(tie, nullptr);
        EXPECT_EQ(tie->a, &slab->ropes[r]->vertices.back().position);
        EXPECT_EQ(tie->b, &corner(r));
        EXPECT_EQ(tie->restLength, 0.0f);
        EXPECT_FLOAT_EQ(tie->tolerance, 0.02f);
    }
}

TEST_F(CreditSlabTest, ReleasesTiesOneByOneFromTheLastRopeThenAllPins) {
    const std::vector<Constraint*> built = slab->box.constraints;
    struct Step {
        std::uint32_t slabTicks;  // after the tick that started at this count
        std::size_t constraints;
    };
    const Step steps[] = {{0, 48},   {199, 48}, {200, 47}, {224, 47}, {225, 46}, {244, 46},
                          {245, 45}, {284, 45}, {285, 44}, {334, 44}, {335, 40}, {598, 40}};
    for (const Step& step : steps) {
        tickUntil(step.slabTicks + 1);
        SCOPED_TRACE(step.slabTicks);
        ASSERT_EQ(slab->box.constraints.size(), step.constraints);
        // Removals only ever take entries off the end: what is left is the
        // start of the list as built.
        for (std::size_t i = 0; i < step.constraints; ++i)
            EXPECT_EQ(slab->box.constraints[i], built[i]);
    }
}

TEST_F(CreditSlabTest, HangsOnItsRopesThenTipsAndFalls) {
    const float startY = slab->box.vertices[0].position.y;
    tickUntil(200);
    // Caught by the ropes: every tied corner within a stretched rope's reach
    // of the anchor, and rope ends on their corners.
    for (std::size_t r = 0; r < CreditSlab::kRopeCount; ++r) {
        SCOPED_TRACE(r);
        EXPECT_LT(distance(corner(r), anchor), 13.0f * 1.2f);
        EXPECT_LT(distance(slab->ropes[r]->vertices.back().position, corner(r)), 0.05f);
        EXPECT_EQ(slab->ropes[r]->vertices.front().position, anchor);
    }
    const float hangingY = slab->box.vertices[0].position.y;
    EXPECT_LT(hangingY, startY);
    EXPECT_GT(hangingY, anchor.y - 13.0f * 1.2f);

    // Corner 5 lets go first: its rope end drifts off while corner 0 stays tied.
    tickUntil(240);
    EXPECT_GT(distance(slab->ropes[3]->vertices.back().position, corner(3)), 0.1f);
    EXPECT_LT(distance(slab->ropes[0]->vertices.back().position, corner(0)), 0.05f);

    // Free of all ties the box falls well below where it hung; still pinned,
    // the ropes keep their first vertices on the anchor.
    tickUntil(335);
    EXPECT_LT(slab->box.vertices[0].position.y, hangingY - 2.0f);
    for (const auto& rope : slab->ropes) EXPECT_EQ(rope->vertices.front().position, anchor);

    // Unpinned, the ropes fall too.
    tickUntil(400);
    for (const auto& rope : slab->ropes)
        EXPECT_LT(rope->vertices.front().position.y, anchor.y - 0.5f);
    for (const Vertex& v : slab->box.vertices) EXPECT_TRUE(std::isfinite(v.position.y));
}

}  // namespace
}  // namespace demo
