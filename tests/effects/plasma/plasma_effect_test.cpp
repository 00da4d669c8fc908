// PlasmaEffect in a real headless GL context: what it builds, its turns and
// what a viewer sees (its stage and length: effect_stage_test).
#include <gtest/gtest.h>

#include <map>

#include "effects/plasma/plasma_effect.h"
#include "effects/plasma/plasma_field.h"
#include "render/transform_node.h"
#include "sim/animator.h"
#include "tests/effects/effect_fixture.h"

namespace demo {
namespace {

class PlasmaEffectTest : public testing::EffectTest<PlasmaEffect> {
  protected:
    PlasmaField& field() { return *dynamic_cast<PlasmaField*>(effect->tickGroup.members.at(0)); }
    Animator& fieldAnimator() { return *dynamic_cast<Animator*>(effect->tickGroup.members.at(1)); }
    Animator& titleAnimator() { return *dynamic_cast<Animator*>(effect->tickGroup.members.at(2)); }
    void run(std::uint32_t ticks) {
        for (std::uint32_t t = 0; t < ticks; ++t) effect->tick();
    }
};

TEST_F(PlasmaEffectTest, DrawsTheFieldOnlyThroughItsTurningNode) {
    ASSERT_EQ(effect->tickGroup.members.size(), 3u);
    ASSERT_EQ(effect->renderGroup.members.size(), 2u);
    EXPECT_EQ(effect->renderGroup.members[0], static_cast<Renderable*>(&fieldAnimator()));
    EXPECT_EQ(effect->renderGroup.members[1], static_cast<Renderable*>(&titleAnimator()));
    const auto* fieldNode = dynamic_cast<const TransformNode*>(fieldAnimator().node);
    ASSERT_NE(fieldNode, nullptr);
    EXPECT_EQ(fieldNode->child, static_cast<Renderable*>(&field()));
    EXPECT_EQ(field().pointsPerSide, 33u);
    EXPECT_EQ(field().isoLevel, 0.5f);
    const PosedNode& title = *titleAnimator().node;
    EXPECT_EQ(title.translation, (Vec3{0.6f, -0.6f, 5.0f}));
    EXPECT_EQ(title.scale, (Vec3{0.15f, 0.15f, 0.15f}));
}

TEST_F(PlasmaEffectTest, VolumeTumblesFromUnrotatedAndTitleTurnsOnceIn72Ticks) {
    EXPECT_EQ(fieldAnimator().node->rotation, (Vec3{0, 0, 0})) << "not the built 90° about y";
    EXPECT_EQ(titleAnimator().node->rotation, (Vec3{0, 0, 0}));
    run(72);
    EXPECT_EQ(fieldAnimator().node->rotation, (Vec3{72, 72, 0}));
    EXPECT_EQ(titleAnimator().node->rotation, (Vec3{0, 360, 0}));
    EXPECT_EQ(field().tickCount, 72u);
}

// A tumbling cube of green-to-magenta blobs on black and the green title at
// the lower right, at the ticks a viewer would look at.
TEST_F(PlasmaEffectTest, LooksLikeABlobFilledCubeWithTheTitleAtTheLowerRight) {
    const auto isBlack = [](const Rgba& p) { return p.r < 8 && p.g < 8 && p.b < 8; };
    // Blob colours are w·magenta + (1 − w)·green: red equals blue.
    const auto isBlob = [](const Rgba& p) {
        return !(p.r < 8 && p.g < 8 && p.b < 8) && std::abs(p.r - p.b) <= 8;
    };
    const auto isGreenish = [](const Rgba& p) { return p.g > p.r + 40; };
    const auto isMagentaish = [](const Rgba& p) { return p.r > p.g + 40 && p.b > p.g + 40; };
    // The title is (0, 1, 0.5): blue well above red.
    const auto isTitle = [](const Rgba& p) { return p.b > p.r + 30 && p.g > p.b; };
    effect->begin();
    std::map<std::uint32_t, double> blobShare;  // by tick
    for (std::uint32_t shot : {5u, 90u, 270u, 590u}) {
        SCOPED_TRACE("tick " + std::to_string(shot));
        const Image image = frameAt(shot, "plasma");
        const int w = image.width;
        const int h = image.height;
        blobShare[shot] = testing::countPixels(image, isBlob).fraction();
        EXPECT_GT(blobShare[shot], 0.2) << "few blobs";
        EXPECT_GT(testing::countPixels(image, isGreenish).count, 2000);
        EXPECT_GT(testing::countPixels(image, isMagentaish).count, 2000);
        // The title in the lower right quarter, and its colour nowhere else.
        EXPECT_GT(testing::countPixels(image, w / 2, h / 2, w, h, isTitle).count, 100)
            << "no title at the lower right";
        EXPECT_EQ(testing::countPixels(image, 0, 0, w / 2, h / 2, isTitle).count, 0)
            << "title colour away from the lower right";
        if (shot == 90) {
            EXPECT_GT(testing::countPixels(image, isBlack).fraction(), 0.2)
                << "at the highest threshold the blobs leave black between them";
        }
    }
    // The blobs swell as the threshold falls from 0.6 (tick 90) to 0.4 (tick 270).
    EXPECT_GT(blobShare[270], blobShare[90] + 0.2);
}

}  // namespace
}  // namespace demo
