// The window's offscreen target in the shared GL context: drawn into with a
// 16-bit depth buffer at the size asked for, following that size, copied
// into the back buffer pixel for pixel, and refusing a size the driver
// cannot allocate once.
#include "render/window_target.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

constexpr int kWidth = 800;  // the shared window's pixels
constexpr int kHeight = 600;

GLint framebufferBound() {
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

/// The bound framebuffer's width × height pixels, bottom-up RGBA rows.
std::vector<std::uint8_t> readBound(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

/// Clears rectangle x, y, width × height (from the lower left) to r, g, b.
void fill(int x, int y, int width, int height, float r, float g, float b) {
    glScissor(x, y, width, height);
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

class WindowTargetTest : public GlTest {
  protected:
    void SetUp() override {
        GlTest::SetUp();
        functions = std::make_unique<FramebufferFunctions>(&SdlPlatform::glFunction);
        ASSERT_TRUE(functions->complete());
    }
    void TearDown() override {
        if (functions != nullptr && functions->complete()) functions->bindWindow();
        glDisable(GL_SCISSOR_TEST);
    }
    std::unique_ptr<FramebufferFunctions> functions;  // the shared context's, once it is there
};

TEST_F(WindowTargetTest, DrawsWithSixteenDepthBitsAndCopiesPixelForPixel) {
    WindowTarget target(*functions);
    ASSERT_TRUE(target.bind(kWidth, kHeight)) << target.problem;
    EXPECT_NE(framebufferBound(), 0);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_EQ(depthBits, 16);
    // Corners and single pixels of their own colours, none the mirror of another.
    glEnable(GL_SCISSOR_TEST);
    fill(0, 0, kWidth, kHeight, 0.1f, 0.2f, 0.3f);
    fill(0, 0, 7, 5, 1.0f, 0.0f, 0.0f);
    fill(kWidth - 3, kHeight - 9, 3, 9, 0.0f, 1.0f, 0.0f);
    fill(1, kHeight - 1, 1, 1, 0.0f, 0.0f, 1.0f);
    fill(kWidth / 2, kHeight / 3, 1, 1, 1.0f, 1.0f, 0.0f);
    fill(kWidth / 2 + 1, kHeight / 3, 1, 1, 0.0f, 1.0f, 1.0f);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<std::uint8_t> drawn = readBound(kWidth, kHeight);
    // What the window held before goes: the copy covers all of it.
    functions->bindWindow();
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(target.bind(kWidth, kHeight));
    target.present();
    EXPECT_EQ(framebufferBound(), 0);
    EXPECT_TRUE(readBound(kWidth, kHeight) == drawn)
        << "the window's back buffer is not the target";
}

TEST_F(WindowTargetTest, FollowsTheSizeAskedForWithAtLeastOnePixel) {
    WindowTarget target(*functions);
    EXPECT_EQ(target.width(), 0);
    const struct {
        int width, height;          // asked for
        int madeWidth, madeHeight;  // what the target has
    } cases[] = {{kWidth, kHeight, kWidth, kHeight},
                 {400, 300, 400, 300},
                 {1, 0, 1, 1},
                 {kWidth, kHeight, kWidth, kHeight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        functions->bindWindow();
        glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_TRUE(target.bind(c.width, c.height)) << target.problem;
        EXPECT_EQ(target.width(), c.madeWidth);
        EXPECT_EQ(target.height(), c.madeHeight);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        target.present();
        // The copy covers the target's pixels and no more.
        const std::vector<std::uint8_t> window = readBound(kWidth, kHeight);
        const auto green = [&](int x, int y) {
            return int{window[(static_cast<std::size_t>(y) * kWidth + x) * 4 + 1]};
        };
        EXPECT_EQ(green(c.madeWidth - 1, c.madeHeight - 1), 0);
        if (c.madeWidth < kWidth) {
            EXPECT_EQ(green(c.madeWidth, 0), 255);
        }
        if (c.madeHeight < kHeight) {
            EXPECT_EQ(green(0, c.madeHeight), 255);
        }
    }
}

TEST_F(WindowTargetTest, RefusesASizeTheDriverCannotAllocateSayingSoOnce) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most);
    WindowTarget target(*functions);
    ASSERT_TRUE(target.bind(kWidth, kHeight));
    EXPECT_FALSE(target.bind(most + 1, 1));
    EXPECT_EQ(framebufferBound(), 0) << "the window's framebuffer is that of drawing";
    EXPECT_NE(target.problem.find(std::to_string(most + 1) + "x1 framebuffer"), std::string::npos)
        << target.problem;
    EXPECT_EQ(target.problem.find('\n'), std::string::npos);
    target.problem.clear();
    EXPECT_FALSE(target.bind(most + 1, 1));
    EXPECT_EQ(target.problem, "") << "said once for that size";
    EXPECT_TRUE(target.bind(kWidth, kHeight)) << "another size is tried again";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
}  // namespace demo
