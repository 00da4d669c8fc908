// The OpenGL ES 3 device against the OpenGL 1.x device: the same drawing on
// each, on a window of its own, gives the same picture (within rounding)
// and leaves the same current colour, normal and texture coordinates. Each
// case stresses one part of what GL 1.x does that the shader has to redo.
#include "render/gles3/gles3_device.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/angles.h"
#include "base/mesh_data.h"
#include "platform/outline_glyphs.h"
#include "render/light.h"
#include "tests/support/device_frame.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/picture_difference.h"
#include "tests/support/pixel_count.h"

namespace demo {
namespace {

using testing::comparePictures;
using testing::DeviceFrame;
using testing::drawFrameWith;
using testing::FrameDrawing;
using testing::FrameSetup;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

/// A UV sphere of radius 1 about the origin, counter-clockwise seen from
/// outside, unit normals, colours varying with latitude and longitude.
MeshData sphere() {
    constexpr int kRings = 24;
    constexpr int kSegments = 36;
    MeshData mesh;
    for (int r = 0; r <= kRings; ++r) {
        const float theta = kPi * static_cast<float>(r) / kRings;
        for (int s = 0; s <= kSegments; ++s) {
            const float phi = 2.0f * kPi * static_cast<float>(s) / kSegments;
            Vertex v;
            v.normal = {std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi)};
            v.position = v.normal;
            v.colour = {0.3f + 0.6f * static_cast<float>(r) / kRings,
                        0.8f - 0.5f * static_cast<float>(s) / kSegments, 0.5f, 1.0f};
            mesh.vertices.push_back(v);
        }
    }
    const auto at = [](int r, int s) {
        return static_cast<std::uint32_t>(r * (kSegments + 1) + s);
    };
    for (int r = 0; r < kRings; ++r) {
        for (int s = 0; s < kSegments; ++s) {
            for (Triangle t : {Triangle{at(r, s), at(r + 1, s), at(r + 1, s + 1)},
                               Triangle{at(r, s), at(r + 1, s + 1), at(r, s + 1)}}) {
                const Vec3 a = mesh.vertices[t.a].position;
                const Vec3 n =
                    cross(mesh.vertices[t.b].position - a, mesh.vertices[t.c].position - a);
                if (dot(n, a + mesh.vertices[t.b].position + mesh.vertices[t.c].position) < 0.0f)
                    std::swap(t.b, t.c);
                mesh.triangles.push_back(t);
            }
        }
    }
    return mesh;
}

void drawMesh(Device& device, const MeshData& mesh) {
    device.bindLitVertices(mesh.vertices.data(), mesh.vertices.size());
    device.drawTriangles(mesh.triangles.data(), mesh.triangles.size());
}

/// The effects' stage: grey ambient, two white point lights with linear attenuation.
void stage(RenderWindow& window) {
    window.clearColour = {0.1f, 0.1f, 0.2f, 1.0f};
    window.camera.eye = {0.0f, 0.0f, 5.0f};
    window.camera.ambient = {0.5f, 0.5f, 0.5f, 1.0f};
    window.camera.lights.clear();
    for (const Vec3& p : {Vec3{-1.0f, 6.0f, -2.0f}, Vec3{0.0f, 2.5f, 10.0f}}) {
        window.camera.lights.emplace_back(LightKind::Point, Color4{1, 1, 1, 1}, p, Vec3{0, 0, 1});
        window.camera.lights.back().linearAttenuation = 0.4f;
    }
}

/// A camera with only the lights given and a dark ambient, so each shows.
FrameSetup lightsOnly(std::vector<Light> lights) {
    return [lights](RenderWindow& window) {
        window.clearColour = {0.0f, 0.0f, 0.0f, 1.0f};
        window.camera.eye = {0.0f, 0.0f, 5.0f};
        window.camera.ambient = {0.1f, 0.1f, 0.1f, 1.0f};
        window.camera.lights = lights;
    };
}

Light light(LightKind kind, const Color4& colour, const Vec3& position,
            const Vec3& direction = {0, 0, -1}) {
    return Light(kind, colour, position, direction);
}

struct Case {
    const char* name;
    FrameSetup setup;
    FrameDrawing draw;
    double leastDrawn;  // share of the picture that is not the clear colour, at least
    int frames = 1;     // frames drawn; the last is compared
};

class Gles3DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (testing::GlContext::created())
            GTEST_SKIP() << "needs SDL to itself (ctest runs each test alone)";
    }

    /// Draws c on both devices and checks the two frames agree.
    void expectSameFrame(const Case& c, int threshold, double mostDiffering) {
        const DeviceFrame gl1 =
            drawFrameWith(GlContextKind::Gl1, kWidth, kHeight, c.setup, c.draw, c.frames);
        const DeviceFrame gles =
            drawFrameWith(GlContextKind::Gles3, kWidth, kHeight, c.setup, c.draw, c.frames);
        ASSERT_TRUE(gl1.opened && gles.opened) << c.name;
        EXPECT_TRUE(gles.esContext) << c.name << ": " << gles.version;
        EXPECT_FALSE(gl1.esContext) << c.name << ": " << gl1.version;
        testing::savePicture(gl1.image, std::string("gles3-device-") + c.name + "-gl1");
        testing::savePicture(gles.image, std::string("gles3-device-") + c.name + "-gles");
        const Rgba background = gl1.image.at(0, 0);
        const double drawn =
            testing::countPixels(gl1.image, testing::differsFrom(background, 4)).fraction();
        EXPECT_GE(drawn, c.leastDrawn) << c.name << ": too little drawn to compare";
        const auto difference = comparePictures(gl1.image, gles.image, threshold);
        EXPECT_LE(difference.fraction(), mostDiffering)
            << c.name << ": " << difference.summary(threshold);
        EXPECT_EQ(gles.before, gl1.before) << c.name << ": carried values before the last frame";
        EXPECT_EQ(gles.after, gl1.after) << c.name << ": carried values after the frame";
    }
};

TEST_F(Gles3DeviceTest, LightsOfEveryKindLightAsOpenGl1Does) {
    const MeshData ball = sphere();
    const FrameDrawing drawBall = [&ball](Device& d) { drawMesh(d, ball); };
    Light spot =
        light(LightKind::Spot, {1.0f, 0.9f, 0.6f, 1.0f}, {2.0f, 2.0f, 3.0f}, {-0.5f, -0.5f, -1.0f});
    spot.spotCutoff = 25.0f;
    spot.spotExponent = 12.0f;
    Light near = light(LightKind::Point, {0.7f, 0.8f, 1.0f, 1.0f}, {1.5f, -1.0f, 2.0f});
    near.constantAttenuation = 0.5f;
    near.linearAttenuation = 0.2f;
    near.quadraticAttenuation = 0.1f;
    const Case cases[] = {
        {"stage", stage, drawBall, 0.1},
        {"directional",
         lightsOnly({light(LightKind::Directional, {0.9f, 0.7f, 0.5f, 1}, {1, 1, 1})}), drawBall,
         0.1},
        // Light 1 has no specular (GL's default is black); light 0, an
        // ambient one, still shines white from +z as GL left it.
        {"directional-second",
         lightsOnly({light(LightKind::Ambient, {0, 0, 0, 1}, {}),
                     light(LightKind::Directional, {0.9f, 0.7f, 0.5f, 1}, {1, 1, 1})}),
         drawBall, 0.1},
        {"spot", lightsOnly({spot}), drawBall, 0.02},
        {"attenuated-point", lightsOnly({near}), drawBall, 0.1},
        // Ambient lights keep the diffuse and position GL gave them: light 0
        // still shines white from +z, light 1 adds only its ambient.
        {"ambient-kinds",
         lightsOnly({light(LightKind::Ambient, {0.2f, 0.1f, 0.0f, 1}, {}),
                     light(LightKind::Ambient, {0.0f, 0.2f, 0.3f, 1}, {})}),
         drawBall, 0.1},
        {"eight-lights",
         lightsOnly({light(LightKind::Point, {0.3f, 0, 0, 1}, {3, 0, 1}),
                     light(LightKind::Point, {0, 0.3f, 0, 1}, {-3, 0, 1}),
                     light(LightKind::Point, {0, 0, 0.3f, 1}, {0, 3, 1}),
                     light(LightKind::Point, {0.3f, 0.3f, 0, 1}, {0, -3, 1}),
                     light(LightKind::Directional, {0.1f, 0.1f, 0.1f, 1}, {0, 0, 1}),
                     light(LightKind::Directional, {0.2f, 0, 0.2f, 1}, {1, 0, 0}),
                     light(LightKind::Point, {0, 0.2f, 0.2f, 1}, {0, 0, 4}),
                     light(LightKind::Ambient, {0.05f, 0.05f, 0.05f, 1}, {})}),
         drawBall, 0.1},
    };
    for (const Case& c : cases) expectSameFrame(c, 2, 0.002);
}

TEST_F(Gles3DeviceTest, NormalsAreScaledNormalisedOrLeftAsOpenGl1Does) {
    const MeshData ball = sphere();
    const auto scaled = [&ball](const Vec3& by, Feature feature, bool on) {
        return [&ball, by, feature, on](Device& d) {
            d.pushMatrix();
            d.rotate(30.0f, 1.0f, 1.0f, 0.0f);
            d.scale(by);
            if (on) d.enable(feature);
            drawMesh(d, ball);
            if (on) d.disable(feature);
            d.popMatrix();
        };
    };
    const Case cases[] = {
        // Unit normals under a scale of 0.6: darker, as GL 1.x lights them unnormalised.
        {"scaled-as-they-are", stage, scaled({0.6f, 0.6f, 0.6f}, Feature::Normalize, false), 0.03},
        {"scaled-rescaled", stage, scaled({0.6f, 0.6f, 0.6f}, Feature::RescaleNormal, true), 0.03},
        {"scaled-normalised", stage, scaled({0.6f, 0.6f, 0.6f}, Feature::Normalize, true), 0.03},
        {"squashed-normalised", stage, scaled({1.4f, 0.5f, 0.8f}, Feature::Normalize, true), 0.1},
    };
    for (const Case& c : cases) expectSameFrame(c, 2, 0.002);
}

TEST_F(Gles3DeviceTest, MatricesLightsAndFeaturesFollowTheCallsInOrder) {
    const MeshData ball = sphere();
    const Case cases[] = {
        // A light placed through a turned modelview stays where it was put.
        {"light-placed-then-turned", lightsOnly({}),
         [&ball](Device& d) {
             d.pushMatrix();
             d.rotate(70.0f, 0.0f, 1.0f, 0.0f);
             d.setLight(0, light(LightKind::Point, {1, 0.8f, 0.6f, 1}, {0, 0, 3}));
             d.popMatrix();
             d.translate({0.5f, 0.0f, 0.0f});
             drawMesh(d, ball);
         },
         0.1},
        // Unlit, without a depth test, blended: the later, nearer ball shows through.
        {"unlit-blended-no-depth", stage,
         [&ball](Device& d) {
             MeshData clear = ball;
             for (Vertex& v : clear.vertices) v.colour = {1.0f, 0.4f, 0.2f, 0.5f};
             drawMesh(d, ball);
             d.disable(Feature::Lighting);
             d.disable(Feature::DepthTest);
             d.translate({0.8f, 0.3f, -2.0f});
             drawMesh(d, clear);
             d.enable(Feature::DepthTest);
             d.enable(Feature::Lighting);
         },
         0.1},
        // Depth test on: the far ball drawn last is hidden where the near one is.
        {"depth-far-last", stage,
         [&ball](Device& d) {
             d.pushMatrix();
             d.translate({-0.4f, 0.0f, 1.0f});
             drawMesh(d, ball);
             d.popMatrix();
             d.translate({0.4f, 0.2f, -1.0f});
             d.scale({1.3f, 1.3f, 1.3f});
             drawMesh(d, ball);
         },
         0.2},
        // A column-major matrix of the device's multiply, and a second look.
        {"multiplied-and-looked-at", stage,
         [&ball](Device& d) {
             const float shear[16] = {1, 0.3f, 0, 0, 0, 1, 0, 0, 0.2f, 0, 1, 0, 0.2f, -0.1f, 0, 1};
             d.multiply(shear);
             d.lookAt({0.5f, 0.5f, 0.5f}, {0, 0, -1}, {0, 1, 0});
             d.enable(Feature::Normalize);
             drawMesh(d, ball);
             d.disable(Feature::Normalize);
         },
         0.08},
    };
    for (const Case& c : cases) expectSameFrame(c, 2, 0.002);
}

TEST_F(Gles3DeviceTest, VerticesAreReadAtTheDrawNotAtTheBind) {
    MeshData ball = sphere();
    // One bind, two draws of halves, the vertices changed in between: as the
    // isosurface extracts a slab and draws it.
    const Case c{"changed-between-draws", stage,
                 [&ball](Device& d) {
                     MeshData mesh = ball;
                     const std::size_t half = mesh.triangles.size() / 2;
                     d.bindLitVertices(mesh.vertices.data(), mesh.vertices.size());
                     d.drawTriangles(mesh.triangles.data(), half);
                     for (Vertex& v : mesh.vertices)
                         v.position = v.position * 0.7f, v.colour.r = 1.0f;
                     d.drawTriangles(mesh.triangles.data() + half, mesh.triangles.size() - half);
                     d.drawTriangles(mesh.triangles.data(), 0);  // draws nothing
                 },
                 0.1};
    expectSameFrame(c, 2, 0.002);
}

TEST_F(Gles3DeviceTest, TextAndTheLineLitWithItsLastNormalCarryAsOpenGl1Does) {
    const OutlineFace* face = outlineFace("Arial");
    ASSERT_NE(face, nullptr) << "the tests need Liberation Sans (fonts-liberation)";
    std::vector<Vertex> line;
    for (int i = 0; i <= 40; ++i) {
        Vertex v;
        v.position = {-2.0f + 0.1f * static_cast<float>(i),
                      std::sin(0.5f * static_cast<float>(i)) - 1.2f, 0.0f};
        v.colour = {0.2f, 0.9f, 0.4f, 1.0f};
        line.push_back(v);
    }
    const auto text = [face, &line](const char* words, bool withLine) {
        return [face, &line, words, withLine](Device& d) {
            const FontHandle font = d.createFont(face);
            d.pushMatrix();
            d.translate({-2.2f, 0.2f, 0.0f});
            d.rotate(-25.0f, 0.0f, 1.0f, 0.0f);
            d.scale({0.9f, 0.9f, 0.9f});
            d.enable(Feature::Normalize);
            d.drawText(font, words, std::strlen(words), {0.9f, 0.6f, 0.1f, 1.0f});
            d.setFrontFaceCounterClockwise();
            d.disable(Feature::Normalize);
            d.popMatrix();
            // The line has no normals: lit with the text's last.
            if (withLine) d.drawLineStrip(line.data(), line.size());
            d.destroyFont(font);
        };
    };
    const auto noFace = [](Device& d) {
        const FontHandle font = d.createFont(nullptr);
        d.drawText(font, "abc", 3, {0.3f, 0.2f, 0.1f, 0.5f});  // draws nothing, sets the colour
        d.destroyFont(font);
    };
    const Case cases[] = {
        {"text", stage, text("Text drawn!", false), 0.02},
        {"text-then-line", stage, text("Wave W", true), 0.02},
        // The same frame again starts from what the first left.
        {"text-then-line-twice", stage, text("ALT\xe9\xff", true), 0.02, 2},
        {"line-before-any-text", stage,
         [&line](Device& d) { d.drawLineStrip(line.data(), line.size()); }, 0.001},
    };
    for (const Case& c : cases) expectSameFrame(c, 2, 0.002);
    const Case faceless{"faceless-font", stage, noFace, 0.0};
    expectSameFrame(faceless, 0, 0.0);
}

}  // namespace
}  // namespace demo
