// The whole show in the offscreen window on the test clock, with frames at
// the start of every scene and every few ticks in between, the window
// resized to 1 × 0, 3840 × 2160 and 800 × 600 in turn as scenes change.
// After every frame the GL state must be the start state again, with no GL
// error. Run under AddressSanitizer and UndefinedBehaviorSanitizer by the
// sanitize preset and under valgrind's memcheck by the valgrind test.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "shell/show.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/gl_state.h"
#include "tests/support/window_show.h"

namespace demo {
namespace {

using namespace demo::testing;

/// Ticks between frames inside a scene; DEMO_FRAME_EVERY overrides it (the
/// valgrind run draws only the first frames of each scene, with 0).
std::size_t frameSpacing() {
    const char* value = std::getenv("DEMO_FRAME_EVERY");
    return value != nullptr ? std::strtoul(value, nullptr, 10) : 10;
}

struct Size {
    int width, height;   // asked for, pixels
    int viewportHeight;  // what the viewport gets: a height of 0 is taken as 1
};
// The size each scene plays at, by scene position modulo three.
constexpr std::array<Size, 3> kSizes = {{{1, 0, 1}, {3840, 2160, 2160}, {800, 600, 600}}};

class ShowFrames : public GlTest {};

TEST_F(ShowFrames, EveryFrameOfEverySceneLeavesTheStartStateAtAnyWindowSize) {
    ScriptedEvents events;
    WindowShow show(&events);
    const std::size_t spacing = frameSpacing();
    std::set<std::size_t> scenesChecked;
    std::vector<std::string> faults;
    std::size_t sceneStart = 0, lastScene = SIZE_MAX;
    int swapsChecked = gl().swaps();
    Size size = kSizes[2];
    show.driver.onStep = [&](RecordingDriver& d) {
        const std::size_t tick = d.steps.size();
        const std::size_t scene = d.currentScene();
        // The frame drawn since the last tick showed this scene.
        if (gl().swaps() != swapsChecked) {
            swapsChecked = gl().swaps();
            scenesChecked.insert(scene);
            for (const std::string& s :
                 startStateDifferences(static_cast<unsigned>(show.window.camera.lights.size())))
                faults.push_back("scene " + std::to_string(scene) + " tick " +
                                 std::to_string(tick) + ": " + s);
            GLint viewport[4] = {};
            glGetIntegerv(GL_VIEWPORT, viewport);
            if (viewport[2] != size.width || viewport[3] != size.viewportHeight)
                faults.push_back("scene " + std::to_string(scene) + ": viewport " +
                                 std::to_string(viewport[2]) + "x" + std::to_string(viewport[3]));
        }
        if (scene != lastScene) {
            lastScene = scene;
            sceneStart = tick;
            size = kSizes[scene % kSizes.size()];
            events.push(WindowEvent::Kind::Resized, size.width, size.height);
        }
        // The pass that takes the resize draws nothing; the next ones do.
        const std::size_t inScene = tick - sceneStart;
        show.window.active = inScene <= 3 || (spacing > 0 && inScene % spacing == 0);
    };
    show.run();

    EXPECT_EQ(show.driver.sceneSteps(), showTicks());
    EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
    for (std::size_t scene = 0; scene < show.playlist.scenes.size(); ++scene)
        EXPECT_TRUE(scenesChecked.count(scene)) << "no frame of scene " << scene;
    EXPECT_EQ(show.audio.starts, 1);
    EXPECT_EQ(show.audio.stops, 1);
}

}  // namespace
}  // namespace demo
