// ParticleText: the frame its four corners give, and drawing in that frame.
#include "render/particle_text.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "tests/support/gl_fixture.h"
#include "tests/support/vec3_near.h"

namespace demo {
namespace {

using testing::vec3Near;

TEST(TextFrame, AxesAndOriginFollowTheCorners) {
    // Axes are unit (doubled for z) to the 0.18 % of the fast inverse square root.
    struct Case {
        const char* name;
        Vec3 a, b, c, d;
        Vec3 x, y, z, origin;
    };
    const float h = 0.70710678f;
    // clang-format off
    const Case cases[] = {
        {"square corners", {1, 0, 0}, {-1, 0, 0}, {1, -1, 0}, {1, 0, -1},
         {1, 0, 0}, {0, 1, 0}, {0, 0, 2}, {0, -0.66f, 0.45f}},
        // Stretched along x by 2 and sheared: C lies down and to the left of A.
        {"stretched and sheared", {3, 1, 0}, {-1, 1, 0}, {2, 0, 0}, {3, 1, -2},
         {1, 0, 0}, {h, h, 0}, {0, 0, 2}, {1 - 0.66f, 1 - 0.66f, 0.9f}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TextFrame frame = textFrame(c.a, c.b, c.c, c.d);
        EXPECT_TRUE(vec3Near(frame.xAxis, c.x, 0.002f));
        EXPECT_TRUE(vec3Near(frame.yAxis, c.y, 0.002f));
        EXPECT_TRUE(vec3Near(frame.zAxis, c.z, 0.004f));
        EXPECT_TRUE(vec3Near(frame.origin, c.origin, 1e-6f));
        const std::array<float, 16> m = frame.matrix();
        EXPECT_TRUE(vec3Near({m[0], m[1], m[2]}, frame.xAxis, 0));
        EXPECT_TRUE(vec3Near({m[4], m[5], m[6]}, frame.yAxis, 0));
        EXPECT_TRUE(vec3Near({m[8], m[9], m[10]}, frame.zAxis, 0));
        EXPECT_EQ((std::array<float, 7>{m[3], m[7], m[11], m[12], m[13], m[14], m[15]}),
                  (std::array<float, 7>{0, 0, 0, 0, 0, 0, 1}));
    }
}

class ParticleTextTest : public testing::GlTest {
  protected:
    void TearDown() override { gl().window().camera = Camera{}; }

    /// Mean column of the pixels that are not black; −1 if none.
    static double litColumn(const Image& image) {
        double sum = 0;
        long count = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (image.at(x, y).r > 8) sum += x, ++count;
        return count == 0 ? -1.0 : sum / static_cast<double>(count);
    }
};

TEST_F(ParticleTextTest, DrawsInTheFrameOfItsCornersAndFollowsThemAsTheyMove) {
    ParticleText text(&gl().window(), "Arial", Color4{1, 1, 1, 1}, "Credits");
    // Unplaced: nothing drawn, nothing broken.
    gl().window().camera.root = &text;
    EXPECT_EQ(litColumn(gl().renderFrame()), -1.0);

    Vec3 a{2, 0, -8}, b{-2, 0, -8}, c{2, -1, -8}, d{2, 0, -9};
    text.corners = {&a, &b, &c, &d};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    text.render();
    std::array<float, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    EXPECT_EQ(m[12], 0.0f) << "the frame is popped again";

    const Image centred = gl().renderFrame();
    testing::savePicture(centred, "particle_text");
    EXPECT_NEAR(litColumn(centred), 400.0, 10.0);
    for (Vec3* corner : {&a, &b, &c, &d}) corner->x += 2;  // 2 units right
    EXPECT_GT(litColumn(gl().renderFrame()), 480.0);
    gl().window().camera.root = nullptr;
}

}  // namespace
}  // namespace demo
