// OutlineFont in a real headless GL context: layout (advances, centring, the
// text limit), the GL state it leaves, failures, and what it draws.
#include "render/outline_font.h"

#include <GL/gl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "base/angles.h"
#include "platform/outline_glyphs.h"
#include "render/transform_node.h"
#include "scenes/render_group.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/gl_state.h"
#include "tests/support/glyph_checks.h"
#include "tests/support/pixel_count.h"

namespace demo {
namespace {

using testing::GlTest;

constexpr Color4 kWhite{1, 1, 1, 1};
constexpr Color4 kPink{1.0f, 0.45f, 0.7f, 1};

/// The modelview matrix after drawing r from identity.
std::array<float, 16> modelviewAfter(Renderable& r) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    r.render();
    std::array<float, 16> m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

/// Pixel (x right, y down) of an eye-space point under the window's 45°
/// projection for 800 × 600.
Point2 pixelOf(float x, float y, float z) {
    const float f = 1.0f / std::tan(radiansFromDegrees(22.5f));
    return {(x / -z * f / (800.0f / 600.0f) + 1.0f) * 0.5f * 800.0f,
            (1.0f - y / -z * f) * 0.5f * 600.0f};
}

bool lit(const Image& image, Point2 p, int threshold = 40) {
    const Rgba c = image.at(static_cast<int>(p.x), static_cast<int>(p.y));
    return c.r > threshold && c.g > threshold && c.b > threshold;
}

class OutlineFontTest : public GlTest {
  protected:
    void TearDown() override {
        gl().window().camera = Camera{};
        gl().window().clearColour = Color4{0, 0, 0, 1};
    }
    RenderWindow* window() { return &gl().window(); }

    /// Eye at the origin looking down −z, lit as the effects light their
    /// text: ambient 0.5 and two white point lights with linear attenuation
    /// 0.4, one above the scene and one behind the eye.
    void lightStage(Renderable* root) {
        Camera& camera = gl().window().camera;
        camera.ambient = Color4{0.5f, 0.5f, 0.5f, 1};
        camera.lights.push_back(Light(LightKind::Point, kWhite, {-1, 6, -9}, {0, 0, 1}));
        camera.lights.push_back(Light(LightKind::Point, kWhite, {0, 2.5f, 3}, {0, 0, 1}));
        for (Light& light : camera.lights) light.linearAttenuation = 0.4f;
        camera.root = root;
    }
};

TEST_F(OutlineFontTest, EachListAdvancesByItsReportedMetricSoTheLineIsCentred) {
    OutlineFont font(window(), "Arial", kWhite, "Torsion & Fractal");
    const OutlineFace* face = outlineFace("Arial");
    ASSERT_NE(face, nullptr);
    float sum = 0;
    for (const char c : std::string("Torsion & Fractal")) {
        EXPECT_EQ(font.glyphMetrics[static_cast<unsigned char>(c)].gmfCellIncX,
                  face->glyphs[static_cast<unsigned char>(c)].advance);
        sum += face->glyphs[static_cast<unsigned char>(c)].advance;
    }
    EXPECT_FLOAT_EQ(font.width(), sum);
    // Moved left by half the width, then right by every list's advance.
    const std::array<float, 16> m = modelviewAfter(font);
    EXPECT_NEAR(m[12], 0.5f * sum, 1e-5f);
    EXPECT_EQ(m[13], 0.0f);
    EXPECT_EQ(m[14], 0.0f);
}

TEST_F(OutlineFontTest, TextWhoseAdvancesSumToFourStartsAtMinusTwo) {
    // Empty lists (no such face) move nothing, so the matrix shows the start.
    OutlineFont font(window(), "No Such Face 4712", kWhite, "ab");
    font.glyphMetrics['a'].gmfCellIncX = 1.0f;
    font.glyphMetrics['b'].gmfCellIncX = 3.0f;
    EXPECT_EQ(modelviewAfter(font)[12], -2.0f);
}

TEST_F(OutlineFontTest, TextIsCutAt255CharactersAndAlwaysTerminated) {
    std::string longText;
    for (int i = 0; i < 300; ++i) longText += static_cast<char>('a' + i % 26);
    OutlineFont font(window(), "Arial", kWhite, longText);
    ASSERT_EQ(std::strlen(font.text), 255u);
    EXPECT_EQ(std::string(font.text), longText.substr(0, 255));
    EXPECT_EQ(font.text[255], '\0');
}

TEST_F(OutlineFontTest, EmptyTextDrawsNothingAndRestoresTheStateItTouches) {
    OutlineFont font(window(), "Arial", kWhite, "");
    glListBase(7);
    glFrontFace(GL_CW);  // as glyph lists of other systems may leave it
    const std::array<float, 16> m = modelviewAfter(font);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    GLint base = 0, frontFace = 0;
    glGetIntegerv(GL_LIST_BASE, &base);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    EXPECT_EQ(base, 7);
    EXPECT_EQ(frontFace, GL_CCW);
    EXPECT_FALSE(glIsEnabled(GL_NORMALIZE));
    glListBase(0);

    TransformNode node(&font, {0, 0, -5}, {0, 0, 0}, {1, 1, 1});
    lightStage(&node);
    EXPECT_EQ(testing::countPixels(gl().renderFrame(), testing::differsFrom({0, 0, 0, 255})).count,
              0);
}

TEST_F(OutlineFontTest, MissingFaceOrMissingContextDrawNothingWithZeroAdvances) {
    // A working font first, so that lists named like character codes exist.
    OutlineFont working(window(), "Arial", kWhite, "Hello");
    ::testing::internal::CaptureStderr();
    OutlineFont missing(window(), "No Such Face 4713", kWhite, "Hello");
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                ::testing::HasSubstr("\"No Such Face 4713\""));
    RenderWindow unseen(nullptr, 800, 600, 32, false, "demo", Color4{0, 0, 0, 1});
    OutlineFont contextless(&unseen, "Arial", kWhite, "Hello");
    EXPECT_EQ(contextless.handle.id, 0u);

    for (OutlineFont* font : {&missing, &contextless}) {
        for (const GlyphMetrics& g : font->glyphMetrics) EXPECT_EQ(g.gmfCellIncX, 0.0f);
        TransformNode node(font, {0, 0, -5}, {0, 0, 0}, {1, 1, 1});
        lightStage(&node);
        EXPECT_EQ(
            testing::countPixels(gl().renderFrame(), testing::differsFrom({0, 0, 0, 255})).count,
            0);
        gl().window().camera = Camera{};
    }
}

TEST_F(OutlineFontTest, TitleLineShowsSolidLettersWithTheHoleOfTheOOpen) {
    const char* title = "Torsion & Fractal";
    OutlineFont font(window(), "Arial", kWhite, title);
    constexpr float kDepth = -12.0f, kDrop = -0.35f;  // eye space of the line's origin
    TransformNode node(&font, {0, kDrop, kDepth}, {0, 0, 0}, {1, 1, 1});
    lightStage(&node);
    const Image image = gl().renderFrame();
    testing::savePicture(image, "outline_font_title");
    EXPECT_THAT(testing::startStateDifferences(2), ::testing::IsEmpty());

    const OutlineFace& face = *outlineFace("Arial");
    const float start = -0.5f * font.width();
    // The stem of the T, half way up.
    const testing::Bounds t = testing::boundsOf(face.glyphs['T']);
    EXPECT_TRUE(lit(image, pixelOf(start + (t.minX + t.maxX) / 2, kDrop + 0.35f, kDepth)));
    // The middle of the o (second letter) shows the black background.
    const testing::Bounds o = testing::boundsOf(face.glyphs['o']);
    const Point2 hole = pixelOf(start + face.glyphs['T'].advance + (o.minX + o.maxX) / 2,
                                kDrop + (o.minY + o.maxY) / 2, kDepth);
    EXPECT_EQ(
        testing::countPixels(image, static_cast<int>(hole.x) - 1, static_cast<int>(hole.y) - 1,
                             static_cast<int>(hole.x) + 2, static_cast<int>(hole.y) + 2,
                             testing::differsFrom({0, 0, 0, 255}))
            .count,
        0);
    // ... while its ring, left of the hole, is lit.
    EXPECT_TRUE(lit(image, pixelOf(start + face.glyphs['T'].advance + o.minX + 0.04f,
                                   kDrop + (o.minY + o.maxY) / 2, kDepth)));

    // Centred: the lit columns reach equally far left and right of the middle.
    int left = 800, right = -1;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (lit(image, {static_cast<float>(x), static_cast<float>(y)}, 8)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_NEAR((left + right) / 2.0, 400.0, 4.0);
    EXPECT_NEAR(right - left, font.width() * (pixelOf(1, 0, kDepth).x - 400.0f),
                0.05 * (right - left));
}

TEST_F(OutlineFontTest, TurnedTextShowsItsLitSidesInItsColour) {
    // For a person to look at: two titles turned 30° about y, and one glyph
    // filling a quarter of the window to judge how round its curves are.
    OutlineFont white(window(), "Arial", kWhite, "Torsion & Fractal");
    OutlineFont pink(window(), "Arial", kPink, "Spiral + Branches");
    TransformNode top(&white, {0, 0.4f, -12}, {0, 30, 0}, {1, 1, 1});
    TransformNode bottom(&pink, {0, -1.2f, -12}, {0, 30, 0}, {1, 1, 1});
    RenderGroup both;
    both.add(&top);
    both.add(&bottom);
    lightStage(&both);
    const Image turned = gl().renderFrame();
    testing::savePicture(turned, "outline_font_turned");
    // The pink line is pink: red well above blue wherever it is lit.
    const auto isPink = [](const Rgba& c) { return c.r >= 60 && c.r > c.b + 30; };
    const auto isWhite = [](const Rgba& c) {
        return c.r >= 60 && std::abs(c.r - c.b) < 8 && std::abs(c.r - c.g) < 8;
    };
    EXPECT_GT(testing::countPixels(turned, 0, 301, 800, 600, isPink).count, 3000);
    EXPECT_GT(testing::countPixels(turned, 0, 0, 800, 300, isWhite).count, 3000);

    // Each letter about 300 pixels tall, half the window's height.
    OutlineFont big(window(), "Arial", kWhite, "&o");
    TransformNode close(&big, {0, -0.35f, -1.7f}, {0, 20, 0}, {1, 1, 1});
    gl().window().camera = Camera{};
    lightStage(&close);
    const Image closeUp = gl().renderFrame();
    testing::savePicture(closeUp, "outline_font_close_up");
    EXPECT_GT(testing::countPixels(closeUp, testing::differsFrom({0, 0, 0, 255})).fraction(), 0.1);
}

}  // namespace
}  // namespace demo
