#pragma once
// A real OpenGL context without an X server (SDL's offscreen driver over
// Mesa's llvmpipe), shared by every test of the process, with helpers to
// draw a frame and read its pixels back.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "render/image.h"
#include "scenes/scene.h"
#include "shell/render_window.h"
#include "shell/sdl_platform.h"

namespace demo::testing {

class GlContext {
public:
    /// The process-wide 800 × 600 window; created on first use.
    static GlContext& shared();

    RenderWindow& window() { return *window_; }
    SdlPlatform& platform() { return platform_; }
    bool ready() const { return window_->hasContext(); }

    /// Renders one frame of the window's camera and reads it back.
    Image renderFrame();

    /// Begins scene, runs ticks ticks, renders one frame with scene as the
    /// camera root and reads it back.
    Image renderSceneAt(Scene& scene, std::uint32_t ticks);

private:
    GlContext();
    SdlPlatform platform_;
    RenderWindow* window_;
};

/// Writes image as DEMO_TEST_OUTPUT_DIR/name.png for a person to look at.
void savePicture(const Image& image, const std::string& name);

/// Fraction (0..1) of pixels in the rectangle whose colour differs from
/// background by more than tolerance in any channel.
double coverage(const Image& image, Rgba background, int x0, int y0, int x1, int y1,
                int tolerance = 8);

/// A test fixture that needs the shared GL context.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    GlContext& gl() { return GlContext::shared(); }
};

}  // namespace demo::testing
