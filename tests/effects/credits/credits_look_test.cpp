// The credits as a viewer sees them, at the moments that show each phase:
// renders frames headless, checks a few robust facts and saves the pictures
// (test-output/credits_tick_NNNN.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "effects/credits/credits_effect.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/gl_state.h"
#include "tests/support/pixel_count.h"

namespace demo {
namespace {

using testing::countPixels;
using testing::GlTest;

constexpr Rgba kBlack{0, 0, 0, 255};

// The white words, lit by the dim ambient and the far lights, show light grey.
bool whiteWord(Rgba p) {
    return p.r > 140 && std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12;
}
bool blueOrPurple(Rgba p) {
    return p.b > 80 && p.g < 60 && p.b > p.g + 60;
}
bool greenText(Rgba p) {
    return p.g > 120 && p.r < 60 && p.b < 60;
}
bool yellowText(Rgba p) {
    return p.r > 120 && p.g > 120 && p.b < 60;
}

class CreditsLookTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        effect = std::make_unique<CreditsEffect>(&gl().window());
    }
    /// Renders the frame a viewer sees once the effect has run `ticks` ticks.
    Image frameAt(std::uint32_t ticks) {
        Image image = gl().renderSceneAt(*effect, ticks - effect->tickCount);
        char name[32];
        std::snprintf(name, sizeof name, "credits_tick_%04u", ticks);
        testing::savePicture(image, name);
        EXPECT_TRUE(testing::startStateDifferences(2).empty())
            << "GL state left changed at " << ticks;
        return image;
    }
    std::unique_ptr<CreditsEffect> effect;
};

TEST_F(CreditsLookTest, SlabsDropSwingTearLooseAndTheColumnRises) {
    // Before the first slab has fallen into view, and with the column still
    // far below, the screen is black.
    const Image start = frameAt(5);
    EXPECT_LT(countPixels(start, [](Rgba p) { return p.r > 8 || p.g > 8 || p.b > 8; }).fraction(),
              0.001);

    // The first slab (purple) hangs in view with its white word and ropes.
    const Image hanging = frameAt(150);
    EXPECT_EQ(hanging.at(0, 0), kBlack);
    EXPECT_GT(countPixels(hanging, blueOrPurple).fraction(), 0.01);
    EXPECT_GT(countPixels(hanging, whiteWord).fraction(), 0.003);

    for (std::uint32_t ticks : {260u, 320u, 700u}) {
        const Image frame = frameAt(ticks);
        EXPECT_EQ(frame.at(0, frame.height - 1), kBlack) << ticks;
        EXPECT_GT(
            countPixels(frame, [](Rgba p) { return p.r > 30 || p.g > 30 || p.b > 30; }).fraction(),
            0.005)
            << ticks;
    }

    // The column has risen into view: yellow heading and green names.
    const Image column = frameAt(1100);
    EXPECT_GT(countPixels(column, greenText).fraction(), 0.002);
    EXPECT_GT(countPixels(column, yellowText).fraction(), 0.0005);

    const Image end = frameAt(1900);
    EXPECT_EQ(end.at(end.width / 2, end.height / 2), kBlack);
}

}  // namespace
}  // namespace demo
