// The supersampler's averaging and line weight, drawn by hand in the shared
// GL context; and its refusal of a framebuffer larger than the driver allows.
#include "render/supersampler.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

constexpr int kWidth = 16;  // picture pixels
constexpr int kHeight = 8;  // picture pixels

class SupersamplerTest : public GlTest {
  protected:
    /// Draws, in the large framebuffer of factor, a white rectangle over
    /// columns [0, whiteColumns) and a 1-pixel-wide line (in picture pixels)
    /// across picture row 2; returns the picture.
    Image drawAndResolve(int factor, int whiteColumns) {
        Supersampler sampler(&SdlPlatform::glFunction, kWidth, kHeight, factor);
        EXPECT_TRUE(sampler.ok()) << sampler.problem;
        sampler.bind();
        glPushAttrib(GL_ALL_ATTRIB_BITS);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glViewport(0, 0, sampler.drawWidth(), sampler.drawHeight());
        glMatrixMode(GL_PROJECTION);
        glPushMatrix();
        glLoadIdentity();
        glOrtho(0, sampler.drawWidth(), 0, sampler.drawHeight(), -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glLoadIdentity();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColor4f(1, 1, 1, 1);
        glRecti(0, 0, whiteColumns, sampler.drawHeight() / 2);
        // Picture row 2 from the top is large rows [(kHeight - 3) f, (kHeight - 2) f).
        const float lineY = (kHeight - 2.5f) * static_cast<float>(factor);
        glBegin(GL_LINES);
        glVertex2f(-1.0f, lineY);
        glVertex2f(static_cast<float>(sampler.drawWidth() + 1), lineY);
        glEnd();
        glPopMatrix();
        glMatrixMode(GL_PROJECTION);
        glPopMatrix();
        glPopAttrib();
        sampler.resolve();
        Image image;
        image.width = kWidth;
        image.height = kHeight;
        image.rgba.resize(kWidth * kHeight * 4);
        gl().platform().readPixels(kWidth, kHeight, image.rgba.data());
        return image;
    }
};

TEST_F(SupersamplerTest, EachPictureIsTheMeanOfItsBlockAndLinesKeepTheirWeight) {
    if (!gl().ready()) GTEST_SKIP() << "no GL context";
    for (const int factor : {2, 4, 8}) {
        SCOPED_TRACE(factor);
        // The white rectangle reaches `covered` large columns into picture column 5.
        const int covered = std::max(1, factor / 4);
        const Image image = drawAndResolve(factor, 5 * factor + covered);
        EXPECT_EQ(int{image.at(0, 7).r}, 255);
        EXPECT_NEAR(int{image.at(5, 7).r}, 255.0 * covered / factor, 1.0);
        EXPECT_EQ(int{image.at(6, 7).r}, 0);
        EXPECT_EQ(int{image.at(10, 0).r}, 0);
        // The line fills its row and no other, as a 1-pixel line does unsampled.
        for (int x : {0, 8, 15}) {
            EXPECT_EQ(int{image.at(x, 2).r}, 255) << x;
            EXPECT_EQ(int{image.at(x, 1).r}, 0) << x;
            EXPECT_EQ(int{image.at(x, 3).r}, 0) << x;
        }
    }
}

// N samples per pixel are a √N × √N block; other numbers have no factor.
TEST(SupersamplingFactor, IsTheSideOfASquareBlockOfSamples) {
    const struct {
        int samples;
        int factor;
    } cases[] = {{1, 1}, {4, 2}, {16, 4}, {64, 8}, {0, 0}, {2, 0}, {8, 0}, {9, 0}, {256, 0}};
    for (const auto& c : cases) EXPECT_EQ(supersamplingFactor(c.samples), c.factor) << c.samples;
}

TEST_F(SupersamplerTest, RefusesAFramebufferLargerThanTheDriverAllows) {
    if (!gl().ready()) GTEST_SKIP() << "no GL context";
    GLint most = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &most);
    const int width = most / 4 + 1;
    Supersampler sampler(&SdlPlatform::glFunction, width, 10, 8);
    EXPECT_FALSE(sampler.ok());
    EXPECT_NE(sampler.problem.find(std::to_string(width * 8) + "x80"), std::string::npos)
        << sampler.problem;
    EXPECT_EQ(sampler.problem.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace demo
