// What the nodes hand the device in a smooth picture: each value kept at the
// start of the last tick lerped towards the value the tick left, by the
// picture's α; the tick's values themselves untouched; in a stepped show, and
// at α = 1, the values as they are.
#include <gtest/gtest.h>

#include <vector>

#include "base/frame_blend.h"
#include "base/frame_sections.h"
#include "base/lerp.h"
#include "render/camera.h"
#include "render/fade_overlay.h"
#include "render/isosurface.h"
#include "render/line_strip.h"
#include "render/mesh.h"
#include "render/particle_text.h"
#include "render/transform_node.h"
#include "tests/support/grid_fill.h"
#include "tests/support/recording_device.h"

namespace demo {
namespace {

using testing::RecordingDevice;

// Both ends are included: 0 must give the kept values and 1 the current ones exactly.
constexpr float kAlphas[] = {0.0f, 0.25f, 0.5f, 0.9f, 1.0f};

// Blending is switched on for each test and off again afterwards, because the switch is shared
// state that would carry over into other tests. A test must keep its values after SetUp has begun
// the tick and before it changes them. render() is given no device, yet what the nodes draw is
// recorded in the device member.
class SmoothNodesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startBlending(true);
        beginBlendTick();  // the tick that keeps, then moves
    }
    void TearDown() override { startBlending(false); }
    RecordingDevice device;
};

/// The transforms a TransformNode hands over for pose p.
std::vector<RecordingDevice::Transform> poseTransforms(const Pose& p) {
    // The order matters, since the lists are compared element by element: translate, rotate about
    // x, y and z, then scale. A rotate entry holds the angle first and then its axis.
    return {{"translate", {p.translation.x, p.translation.y, p.translation.z}},
            {"rotate", {p.rotation.x, 1, 0, 0}},
            {"rotate", {p.rotation.y, 0, 1, 0}},
            {"rotate", {p.rotation.z, 0, 0, 1}},
            {"scale", {p.scale.x, p.scale.y, p.scale.z}}};
}

TEST_F(SmoothNodesTest, ATransformNodeDrawsItsPoseBlendedTheShortWayRound) {
    Renderable leaf;
    TransformNode node(&leaf, {0, 0, 0}, {0, 350, 10}, {1, 1, 1});
    const Pose from = node.pose();
    // Keeping comes before the assignments below; afterwards the old pose would be lost.
    node.keepPose();
    node.translation = {4, 0, -2};
    node.rotation = {3, 10, 20};  // y wraps from 350 to 10: 20 degrees, not 340
    node.scale = {2, 2, 2};
    const Pose to = node.pose();
    for (const float alpha : kAlphas) {
        SCOPED_TRACE(alpha);
        device.clearRecord();
        {
            // The braces end this blend before the checks run and before the next α starts its
            // own.
            const PictureBlend blend(alpha);
            node.render();
        }
        // α = 1 expects the pose itself, not a lerp. The short way from 350 ends at 370, while the
        // tick left 10, and the comparison is exact.
        const Pose expected = alpha < 1.0f ? Pose{lerp(from.translation, to.translation, alpha),
                                                  angleLerp(from.rotation, to.rotation, alpha),
                                                  lerp(from.scale, to.scale, alpha)}
                                           : to;
        EXPECT_EQ(device.transforms, poseTransforms(expected));
        EXPECT_EQ(node.translation, to.translation) << "drawing writes no tick state";
        EXPECT_EQ(node.rotation, to.rotation);
    }
    device.clearRecord();
    const PictureBlend blend(0.5f);
    node.render();
    // Index 2 is the turn about y. Its angle is 350 + 0.5 · 20 = 360 and is handed over without
    // being wrapped to 0.
    ASSERT_EQ(device.transforms.size(), 5u);
    EXPECT_EQ(device.transforms[2].values[0], 360.0f) << "half way from 350 to 10";
}

TEST_F(SmoothNodesTest, NothingBlendsInASteppedShowNorFromAnOlderTick) {
    Renderable leaf;
    TransformNode kept(&leaf, {1, 1, 1}, {0, 0, 0}, {1, 1, 1});
    kept.keepPose();
    kept.translation = {3, 3, 3};
    beginBlendTick();  // a tick that did not keep it: what it kept is a tick old
    device.clearRecord();
    {
        const PictureBlend blend(0.5f);
        kept.render();
    }
    // Blending with the outdated pose would have given a translation of 2, half way from 1 to 3;
    // the current 3 is expected.
    EXPECT_EQ(device.transforms, poseTransforms(kept.pose()));

    // Switched off before the second node keeps its pose, so this half covers keeping and drawing
    // in a stepped show. The same 1 to 3 move must again arrive as 3.
    startBlending(false);
    beginBlendTick();
    TransformNode stepped(&leaf, {1, 1, 1}, {0, 0, 0}, {1, 1, 1});
    stepped.keepPose();
    stepped.translation = {3, 3, 3};
    device.clearRecord();
    const PictureBlend blend(0.5f);
    stepped.render();
    EXPECT_EQ(device.transforms, poseTransforms(stepped.pose()));
}

/// Vertices at x = first, first + 1, ... coloured by x / 10.
std::vector<Vertex> row(float first, std::size_t count) {
    std::vector<Vertex> vertices(count);
    for (std::size_t i = 0; i < count; ++i) {
        const float x = first + static_cast<float>(i);
        vertices[i].position = {x, 0, 0};
        // The normal is the same in every row, so blending two rows must leave it unchanged.
        vertices[i].normal = {0, 0, 1};
        vertices[i].colour = {x / 10, 0, 0, 1};
    }
    return vertices;
}

// from is read only when α is below 1, and must then be at least as long as to. A failed size
// check leaves this helper but not the calling test.
void expectLerped(const std::vector<Vertex>& drawn, const std::vector<Vertex>& from,
                  const std::vector<Vertex>& to, float alpha) {
    ASSERT_EQ(drawn.size(), to.size());
    for (std::size_t i = 0; i < to.size(); ++i) {
        const Vertex expected = alpha < 1.0f ? lerp(from[i], to[i], alpha) : to[i];
        EXPECT_EQ(drawn[i].position, expected.position) << i;
        EXPECT_EQ(drawn[i].colour, expected.colour) << i;
        EXPECT_EQ(drawn[i].normal, expected.normal) << i;
    }
}

TEST_F(SmoothNodesTest, MeshesAndLineStripsDrawTheirVerticesBlended) {
    Mesh mesh;
    mesh.vertices = row(0, 3);
    mesh.triangles = {{0, 1, 2}};
    LineStrip strip;
    strip.vertices = row(10, 4);
    // The expected start values are copied here because both lists are replaced below.
    const std::vector<Vertex> meshFrom = mesh.vertices, stripFrom = strip.vertices;
    mesh.keepVertices();
    strip.keepVertices();
    // The mesh moves from x = 0 to 6 and the strip from 10 to 2, so at α = 0.25 their first
    // vertices are drawn at 1.5 and 8.
    mesh.vertices = row(6, 3);
    strip.vertices = row(2, 4);
    for (const float alpha : kAlphas) {
        SCOPED_TRACE(alpha);
        device.clearRecord();
        {
            const PictureBlend blend(alpha);
            mesh.render();
            strip.render();
        }
        ASSERT_EQ(device.triangleDraws.size(), 1u);
        expectLerped(device.triangleDraws[0], meshFrom, mesh.vertices, alpha);
        ASSERT_EQ(device.lineStrips.size(), 1u);
        expectLerped(device.lineStrips[0], stripFrom, strip.vertices, alpha);
        EXPECT_EQ(mesh.vertices[0].position, (Vec3{6, 0, 0})) << "drawing writes no tick state";
    }
    // A list that grew since it was kept is drawn as it is.
    strip.vertices = row(2, 5);
    device.clearRecord();
    const PictureBlend blend(0.5f);
    strip.render();
    ASSERT_EQ(device.lineStrips.size(), 1u);
    // Four vertices were kept and there are now five, so they cannot be paired. Passing 1 here
    // asks for the current list although the picture's α is 0.5.
    expectLerped(device.lineStrips[0], strip.vertices, strip.vertices, 1.0f);
}

TEST_F(SmoothNodesTest, AFadeOverlayFadesBetweenItsTicks) {
    FadeOverlay overlay(Color4{1, 1, 1, 1}, 0.8f);
    // One call keeps both the alpha and the pose of the overlay's node, as the two checks below
    // need.
    overlay.keep();
    overlay.setAlpha(0.4f);
    overlay.node.translation = {0, 0, 2};
    device.clearRecord();
    const PictureBlend blend(0.25f);
    overlay.render();
    ASSERT_EQ(device.triangleDraws.size(), 1u);
    // 0.8 + 0.25 · (0.4 − 0.8) = 0.7, and the node's z goes from 0 to 2, giving 0.5 below.
    for (const Vertex& vertex : device.triangleDraws[0]) EXPECT_FLOAT_EQ(vertex.colour.a, 0.7f);
    ASSERT_FALSE(device.transforms.empty());
    EXPECT_EQ(device.transforms[0], (RecordingDevice::Transform{"translate", {0, 0, 0.5f}}));
}

TEST_F(SmoothNodesTest, TheCameraAppliesItsViewAndLightsBlended) {
    Camera camera;
    camera.eye = {0, 0, 7};
    camera.ambient = {0.5f, 0.5f, 0.5f, 1};
    camera.lights.emplace_back(LightKind::Point, Color4{1, 1, 1, 1}, Vec3{0, 4, 0}, Vec3{0, 0, 1});
    camera.keepView();
    camera.eye = {0, 2, 3};
    camera.ambient = {0.25f, 0.75f, 0.5f, 1};
    camera.lights[0].position[1] = 8;
    camera.lights[0].colour = {0, 1, 0, 1};
    device.clearRecord();
    {
        const PictureBlend blend(0.5f);
        camera.apply();
    }
    ASSERT_EQ(device.transforms.size(), 1u);
    // The eye is half way from (0,0,7) to (0,2,3), which is (0,1,5). The second point lies one
    // unit further along −z, so it moves with the eye.
    EXPECT_EQ(device.transforms[0].values, (std::vector<float>{0, 1, 5, 0, 1, 4, 0, 1, 0}))
        << "eye, eye + direction, up";
    ASSERT_EQ(device.ambients.size(), 1u);
    EXPECT_EQ(device.ambients[0], (Color4{0.375f, 0.625f, 0.5f, 1}));
    ASSERT_EQ(device.lights.size(), 1u);
    // Half way from 4 to 8. The numbers in this test are exact in binary, so plain equality works.
    EXPECT_EQ(device.lights[0].position[1], 6.0f);
    EXPECT_EQ(device.lights[0].colour, (Color4{0.5f, 1, 0.5f, 1}));
    EXPECT_EQ(camera.eye, (Vec3{0, 2, 3})) << "drawing writes no tick state";

    // A light more than was kept: the view as it is now.
    camera.lights.push_back(camera.lights[0]);
    device.clearRecord();
    const PictureBlend blend(0.5f);
    camera.apply();
    // One light was kept and there are two now. The fallback covers the whole view, not just the
    // extra light: the eye is at its current (0,2,3) and the first light at y = 8.
    EXPECT_EQ(device.transforms[0].values, (std::vector<float>{0, 2, 3, 0, 2, 2, 0, 1, 0}));
    EXPECT_EQ(device.lights.size(), 2u);
    EXPECT_EQ(device.lights[0].position[1], 8.0f);
}

TEST_F(SmoothNodesTest, ParticleTextIsPlacedByItsCornersBlended) {
    std::array<Vec3, 4> corners = {Vec3{1, 0, 0}, Vec3{-1, 0, 0}, Vec3{1, -1, 0}, Vec3{1, 0, -1}};
    // No window is given; the test looks at the transforms, not at glyphs.
    ParticleText text(nullptr, "Arial", Color4{1, 1, 1, 1}, "x");
    // The text holds pointers into this array, so moving the elements moves the text, and the
    // array must outlive its use.
    for (std::size_t i = 0; i < corners.size(); ++i) text.corners[i] = &corners[i];
    const std::array<Vec3, 4> from = corners;
    // The positions must be stored by value here, since the pointers will soon show the moved
    // corners.
    text.keepCorners();
    for (Vec3& corner : corners) corner += Vec3{2, 4, 0};
    corners[0].x += 2;  // stretched as well
    device.clearRecord();
    {
        const PictureBlend blend(0.5f);
        text.render();
    }
    // The corners are blended first and the frame is built from the result. Blending two finished
    // frames would differ, because the axes are normalised. Corner 0, for example, goes from
    // (1,0,0) to (5,4,0) and counts as (3,2,0).
    const TextFrame expected =
        textFrame(lerp(from[0], corners[0], 0.5f), lerp(from[1], corners[1], 0.5f),
                  lerp(from[2], corners[2], 0.5f), lerp(from[3], corners[3], 0.5f));
    // The origin's translation comes first and the axis matrix second; further transforms may
    // follow.
    ASSERT_GE(device.transforms.size(), 2u);
    EXPECT_EQ(device.transforms[0].values,
              (std::vector<float>{expected.origin.x, expected.origin.y, expected.origin.z}));
    const std::array<float, 16> m = expected.matrix();
    EXPECT_EQ(device.transforms[1].values, std::vector<float>(m.begin(), m.end()));
}

/// Counts the extraction sections entered while installed.
struct ExtractionCounter : FrameSectionListener {
    ExtractionCounter() { frameSectionListener = this; }
    ~ExtractionCounter() override { frameSectionListener = nullptr; }
    void enter(FrameSection section) override {
        // The comparison adds 1 for an extraction and 0 for other sections.
        extractions += section == FrameSection::Extraction;
    }
    void leave(FrameSection) override {}
    int extractions = 0;
};

/// An isosurface whose tick kept one ball's samples and moved the ball.
struct MovedBlob {
    MovedBlob() {
        testing::fillBalls(surface, {{{-0.45f, 0.05f, 0.0f}, 1.2f}});
        surface.keepSamples();
        testing::fillBalls(surface, {{{0.5f, 0.2f, 0.0f}, 1.2f}});
        surface.gridChanged();
    }
    Isosurface surface{1.0f, 12, 6.0f, Color4{0.5f, 0.5f, 0.5f, 1}};
};

// A smooth picture of an isosurface draws the surface of its blended
// samples; where that was made ahead for the picture's α, the same draw
// calls without extracting it.
TEST_F(SmoothNodesTest, AnIsosurfaceMadeAheadDrawsWhatItsPictureWouldExtract) {
    MovedBlob atPicture, ahead;
    // Runs before a counter is installed, so the work done ahead is not counted. The α must match
    // the picture's below.
    ahead.surface.prepareBlended(0.25f);
    std::vector<Triangle> triangles[2];
    std::vector<std::vector<Vertex>> vertices[2];
    int extractions[2] = {};
    for (int i = 0; i < 2; ++i) {
        device.clearRecord();
        ExtractionCounter counter;
        const PictureBlend blend(0.25f);
        (i == 0 ? atPicture : ahead).surface.render();
        // Copied out because the next pass clears the record.
        triangles[i] = device.drawnTriangles;
        vertices[i] = device.triangleDraws;
        extractions[i] = counter.extractions;
    }
    // Shows that the counter does notice an extraction, without which the zero below would prove
    // nothing.
    EXPECT_GT(extractions[0], 0);
    EXPECT_EQ(extractions[1], 0) << "made ahead, drawn without extracting";
    // Two empty surfaces would otherwise compare as equal.
    ASSERT_FALSE(triangles[0].empty());
    ASSERT_EQ(triangles[1].size(), triangles[0].size());
    for (std::size_t t = 0; t < triangles[0].size(); ++t) {
        const Triangle& a = triangles[0][t];
        const Triangle& b = triangles[1][t];
        ASSERT_TRUE(a.a == b.a && a.b == b.b && a.c == b.c) << "triangle " << t;
        // Compares the vertices that the triangles use, looked up in each surface's first draw
        // call.
        for (const std::uint32_t k : {a.a, a.b, a.c})
            ASSERT_EQ(vertices[0][0][k].position, vertices[1][0][k].position) << "vertex " << k;
    }
    ASSERT_EQ(vertices[1].size(), vertices[0].size()) << "the same draw calls";
    // At another α the picture extracts again.
    device.clearRecord();
    ExtractionCounter counter;
    const PictureBlend blend(0.5f);
    // This surface was prepared for 0.25, and that result must not be reused for 0.5.
    ahead.surface.render();
    EXPECT_GT(counter.extractions, 0);
}

}  // namespace
}  // namespace demo
