// When a picture blends: only in a smooth show, from values kept in the last
// tick, never after a cut or at α = 1; a stepped show keeps nothing.
#include "base/frame_blend.h"

#include <gtest/gtest.h>

#include <vector>

namespace demo {
namespace {

class FrameBlendTest : public ::testing::Test {
  protected:
    void TearDown() override { startBlending(false); }
};

TEST_F(FrameBlendTest, ASteppedShowKeepsNothingAndNeverBlends) {
    startBlending(false);
    Kept<int> kept;
    beginBlendTick();
    kept.keep(7);
    EXPECT_EQ(kept.value, 0) << "a stepped tick does no work for the blend";
    EXPECT_EQ(kept.keptAt, 0u);
    EXPECT_EQ(kept.keepInPlace(), nullptr);
    const PictureBlend blend(0.5f);
    EXPECT_FALSE(kept.blends());
}

// One smooth show, step by step: what is kept in a tick blends in the
// pictures after that tick only, and not where the tick cut.
TEST_F(FrameBlendTest, ASmoothPictureBlendsWhatTheLastTickKept) {
    startBlending(true);
    Kept<int> mover;  // kept every tick
    Kept<int> still;  // kept once, in the first tick
    enum Action { Tick, KeepMover, KeepStill, Cut };
    struct Step {
        const char* name;
        std::vector<Action> actions;
        bool moverBlends, stillBlends;  // in a picture at α 0.5 after the actions
    };
    const Step steps[] = {
        {"before any tick", {}, false, false},
        {"the first tick, both kept", {Tick, KeepMover, KeepStill}, true, true},
        {"a tick that keeps the mover only", {Tick, KeepMover}, true, false},
        {"a cut tick", {Tick, KeepMover, Cut}, false, false},
        {"the tick after the cut", {Tick, KeepMover}, true, false},
        {"a tick that keeps nothing", {Tick}, false, false},
    };
    int value = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (const Action action : step.actions) {
            switch (action) {
                case Tick: beginBlendTick(); break;
                case KeepMover: mover.keep(++value); break;
                case KeepStill: still.keep(value); break;
                case Cut: cutBlend(); break;
            }
        }
        {
            const PictureBlend blend(0.5f);
            EXPECT_EQ(currentBlend().alpha, 0.5f);
            EXPECT_EQ(mover.blends(), step.moverBlends);
            EXPECT_EQ(still.blends(), step.stillBlends);
        }
        EXPECT_EQ(currentBlend().alpha, 1.0f) << "α is the picture's only";
        EXPECT_FALSE(mover.blends()) << "α = 1 is the last tick alone";
    }
    EXPECT_EQ(mover.value, value);
}

TEST_F(FrameBlendTest, AShowStartedAgainBlendsNothingKeptBefore) {
    startBlending(true);
    beginBlendTick();
    Kept<int> kept;
    kept.keep(1);
    startBlending(true);
    const PictureBlend blend(0.5f);
    EXPECT_FALSE(kept.blends());
}

TEST_F(FrameBlendTest, KeepInPlaceMarksTheValueKeptForTheCallerToFill) {
    startBlending(true);
    beginBlendTick();
    Kept<int> kept;
    int* value = kept.keepInPlace();
    ASSERT_EQ(value, &kept.value);
    *value = 4;
    const PictureBlend blend(0.25f);
    EXPECT_TRUE(kept.blends());
}

TEST_F(FrameBlendTest, APicturesAlphaIsClampedToZeroToOne) {
    struct Case {
        float given, held;
    };
    for (const Case c : {Case{-0.5f, 0.0f}, Case{0.0f, 0.0f}, Case{0.75f, 0.75f}, Case{1.0f, 1.0f},
                         Case{3.0f, 1.0f}}) {
        const PictureBlend blend(c.given);
        EXPECT_EQ(currentBlend().alpha, c.held) << c.given;
    }
    EXPECT_EQ(currentBlend().alpha, 1.0f);
}

}  // namespace
}  // namespace demo
