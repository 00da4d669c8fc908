// The Spiral + Branches effect in a real headless GL context: its five
// turning pieces, and what a viewer sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "effects/spiral_branches/spiral_branches_effect.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/gl_state.h"
#include "tests/support/pixel_count.h"

namespace demo {
namespace {

using testing::countPixels;
using testing::GlTest;

class EffectSpiralBranchesTest : public GlTest {
  protected:
    std::unique_ptr<SpiralBranchesEffect> fresh() {
        return std::make_unique<SpiralBranchesEffect>(&gl().window());
    }
};

TEST_F(EffectSpiralBranchesTest, TurnsClusterSpiralsAndTitleEachAtItsOwnRate) {
    auto effect = fresh();
    ASSERT_EQ(effect->nodes.size(), 5u);
    ASSERT_EQ(effect->tickGroup.members.size(), 5u);
    ASSERT_EQ(effect->renderGroup.members.size(), 5u);
    const Renderable* contents[] = {&effect->cluster, &effect->spirals[0], &effect->spirals[1],
                                    &effect->spirals[2], &effect->title};
    struct Expected {
        Vec3 translation, scale, after120;
    };
    const Expected expected[] = {
        {{-4, -4, -5}, {1, 1, 1}, {120, 120, 0}},
        {{0, 0, -5}, {1, 1, 1}, {0.3f * 120, 0.7f * 120, 360}},
        {{0, 0, -5}, {1, 1, 1}, {0.3f * 120, 0.7f * 120, 420}},
        {{0, 0, -5}, {1, 1, 1}, {0.3f * 120, 0.7f * 120, 480}},
        {{2.3f, 1.7f, 0}, {0.35f, 0.35f, 0.35f}, {0.05f * 120, 360, 0.1f * 120}},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SpinningNode& piece = *effect->nodes[i];
        EXPECT_EQ(effect->tickGroup.members[i], &piece.animator);
        EXPECT_EQ(effect->renderGroup.members[i], &piece.animator);
        EXPECT_EQ(piece.node.child, contents[i]);
        EXPECT_EQ(piece.node.translation, expected[i].translation);
        EXPECT_EQ(piece.node.scale, expected[i].scale);
        EXPECT_EQ(piece.node.rotation, (Vec3{0, 0, 0}))
            << "piece " << i << " before the first tick";
    }
    for (int n = 0; n < 120; ++n) effect->tick();
    for (std::size_t i = 0; i < 5; ++i) {
        const Vec3 r = effect->nodes[i]->node.rotation;
        EXPECT_NEAR(r.x, expected[i].after120.x, 1e-4f) << "piece " << i;
        EXPECT_NEAR(r.y, expected[i].after120.y, 1e-4f) << "piece " << i;
        EXPECT_NEAR(r.z, expected[i].after120.z, 1e-4f) << "piece " << i;
    }
    EXPECT_EQ(effect->nodes[4]->node.rotation.y, 360.0f);  // one whole turn of the title
    EXPECT_EQ(effect->cluster.branches.size(), 67u);
    EXPECT_EQ(effect->spirals[2].vertices.size(), 400u);
    EXPECT_EQ(std::string(effect->title.text), "Spiral + Branches");
}

TEST_F(EffectSpiralBranchesTest, ShowsSpiralsOnGreyBranchesLowerLeftAndPinkTitleUpperRight) {
    // The cluster the show builds: rand() from its start, less the one draw of
    // the Torsion & Fractal height map.
    std::srand(1);
    std::rand();
    auto effect = fresh();
    const auto grey = [](Rgba p) { return p.r == p.g && p.g == p.b && p.r > 220; };
    const auto black = [](Rgba p) { return p.r < 60 && p.g < 60 && p.b < 60; };
    const auto darkBlue = [](Rgba p) { return p.b > p.r + 12 && p.b > p.g + 12 && p.r < 160; };
    const auto pink = [](Rgba p) { return p.r > 150 && p.g < 90 && p.b > p.g + 30 && p.b < p.r; };
    std::uint32_t shown = 0;
    for (std::uint32_t tick : {5u, 100u, 400u}) {
        const Image frame = gl().renderSceneAt(*effect, tick - shown);
        shown = tick;
        EXPECT_EQ(testing::startStateDifferences(2), std::vector<std::string>{}) << "tick " << tick;
        testing::savePicture(frame, "spiral_branches_" + std::to_string(tick));
        const int w = frame.width;
        const int h = frame.height;
        // The right-hand corners show the background (the branches reach the left ones).
        EXPECT_EQ(frame.at(w - 3, 2), (Rgba{230, 230, 230, 255})) << "tick " << tick;
        EXPECT_EQ(frame.at(w - 3, h - 3), (Rgba{230, 230, 230, 255})) << "tick " << tick;
        // Most of the view is background; the spiral lines cross the middle.
        EXPECT_GT(countPixels(frame, 0, 0, w, h, grey).fraction(), 0.4) << "tick " << tick;
        EXPECT_GT(countPixels(frame, w / 4, h / 4, 3 * w / 4, 3 * h / 4, black).fraction(), 0.01)
            << "tick " << tick;
        // The cluster radiates from the lower left (image rows run top down):
        // its branches reach across, but crowd the bottom-left quadrant.
        const double lowerLeft = countPixels(frame, 0, h / 2, w / 2, h, darkBlue).fraction();
        EXPECT_GT(lowerLeft, 0.5) << "tick " << tick;
        EXPECT_GT(lowerLeft, 2.5 * countPixels(frame, w / 2, 0, w, h / 2, darkBlue).fraction())
            << "tick " << tick;
        EXPECT_GT(countPixels(frame, w / 2, 0, w, h / 2, pink).fraction(), 0.002)
            << "tick " << tick;
        EXPECT_LT(countPixels(frame, 0, h / 2, w / 2, h, pink).fraction(), 0.001)
            << "tick " << tick;
    }
}

}  // namespace
}  // namespace demo
