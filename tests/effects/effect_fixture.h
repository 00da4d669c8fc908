#pragma once
// A fixture for one effect in the shared headless GL context, with helpers to
// look at its frames: run it to a tick and draw it alone (no fade), count the
// pixels of a rectangle that pass a colour test, and play it to its end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capture/image.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/gl_state.h"

namespace demo::testing {

struct PixelCount {
    long count = 0;
    long total = 0;
    double fraction() const { return total == 0 ? 0.0 : static_cast<double>(count) / total; }
};

/// Pixels of the rectangle [x0, x1) × [y0, y1) (top-down rows) for which test holds.
inline PixelCount countPixels(const Image& image, int x0, int y0, int x1, int y1,
                              const std::function<bool(const Rgba&)>& test) {
    PixelCount result;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            ++result.total;
            if (test(image.at(x, y))) ++result.count;
        }
    return result;
}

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

    /// Ticks on to tickLimit ticks (not finished yet), then once more (finished).
    void expectFinishesAfter(std::uint32_t tickLimit) {
        while (effect->tickCount < tickLimit) effect->tick();
        EXPECT_FALSE(effect->isFinished()) << "after " << tickLimit << " ticks";
        effect->tick();
        EXPECT_TRUE(effect->isFinished()) << "after " << tickLimit + 1 << " ticks";
    }

    std::unique_ptr<E> effect;
};

}  // namespace demo::testing
