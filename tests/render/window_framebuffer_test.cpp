// Where the window draws its frames: the choice from its own framebuffer,
// and in the shared GL context, whose depth buffer has the 16 bits of the
// capture's, straight into it.
#include "render/window_framebuffer.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

// Sample buffers outweigh the rest: a window with one draws straight even at 32 depth bits.
// Without them 16 depth bits draw straight, and the other depths listed depend on framebuffer
// objects: 24 bits give Offscreen with them and Unmatched without.
TEST(WindowDrawingChoice, SixteenDepthBitsOrSamplesStraightElseTheTargetWhereThereIsOne) {
    const struct {
        int sampleBuffers, depthBits;
        bool framebufferObjects;
        WindowDrawing drawing;
    } cases[] = {
        {0, 16, true, WindowDrawing::Straight},   {0, 16, false, WindowDrawing::Straight},
        {0, 24, true, WindowDrawing::Offscreen},  {0, 32, true, WindowDrawing::Offscreen},
        {0, 0, true, WindowDrawing::Offscreen},   {0, 32, false, WindowDrawing::Unmatched},
        {0, 24, false, WindowDrawing::Unmatched}, {1, 32, true, WindowDrawing::Straight},
        {1, 24, false, WindowDrawing::Straight},  {1, 16, true, WindowDrawing::Straight},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowDrawing(c.sampleBuffers, c.depthBits, c.framebufferObjects), c.drawing)
            << c.sampleBuffers << " sample buffers, " << c.depthBits << " depth bits, "
            << (c.framebufferObjects ? "with" : "without") << " framebuffer objects";
}

class WindowFramebufferTest : public GlTest {};

// bind() returns false here although nothing has failed: drawing() is Straight and problem stays
// empty, so false alone does not mean an error.
TEST_F(WindowFramebufferTest, AWindowWithTheCapturesDepthBufferDrawsStraightSilently) {
    GLint depthBits = 0;
    GLint sampleBuffers = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    ASSERT_EQ(depthBits, 16) << "the offscreen context has the capture's depth buffer";
    // A sample buffer would also lead to Straight, so the result below shows the effect of the 16
    // depth bits only without one.
    ASSERT_EQ(sampleBuffers, 0);
    WindowFramebuffer framebuffer(&SdlPlatform::glFunction);
    EXPECT_FALSE(framebuffer.bind(800, 600));
    EXPECT_EQ(framebuffer.drawing(), WindowDrawing::Straight);
    EXPECT_EQ(framebuffer.problem, "");
    // Starts at -1 so that a query that wrote nothing could not pass for framebuffer 0, the
    // window's own.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0);
}

}  // namespace
}  // namespace demo
