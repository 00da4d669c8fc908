#pragma once
// A fixture for one effect in the shared headless GL context, with a helper
// to look at its frames: run it to a tick and draw it alone (no fade).
#include <memory>
#include <string>
#include <vector>

#include "capture/output/image.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/gl_state.h"
#include "tests/support/pixel_count.h"

namespace demo::testing {

/// Builds a fresh E in SetUp; the camera is reset afterwards.
template <class E>
class EffectTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        effect = std::make_unique<E>(&gl().window());
    }
    void TearDown() override { gl().window().camera = Camera{}; }

    /// Ticks the effect until it has run tick ticks, draws one frame of it
    /// alone, saves it as name_tick_T.png and checks that the frame left the
    /// GL start state (two camera lights).
    Image frameAt(std::uint32_t tick, const std::string& name) {
        while (effect->tickCount < tick) effect->tick();
        Renderable* previous = gl().window().camera.root;
        gl().window().camera.root = effect.get();
        Image image = gl().renderFrame();
        gl().window().camera.root = previous;
        savePicture(image, name + "_tick_" + std::to_string(tick));
        EXPECT_EQ(startStateDifferences(2), std::vector<std::string>{}) << "GL state left changed";
        return image;
    }

    std::unique_ptr<E> effect;
};

}  // namespace demo::testing
