// The window, camera, lights and nodes in a real headless GL context.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "render/mesh.h"
#include "render/transform_node.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

using testing::GlTest;

// Records the modelview matrix at the moment it is drawn.
class MatrixProbe : public Renderable {
  public:
    void render() override { glGetFloatv(GL_MODELVIEW_MATRIX, matrix.data()); }
    std::array<float, 16> matrix{};
    // Image of a point under the recorded matrix (column-major, w = 1).
    Vec3 map(const Vec3& p) const {
        const auto& m = matrix;
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
                m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
};

// Draws probe under node with identity view and returns the probe.
Vec3 mapThrough(TransformNode& node, MatrixProbe& probe, const Vec3& p) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    node.render();
    return probe.map(p);
}

void expectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

class TransformNodeTest : public GlTest {};

TEST_F(TransformNodeTest, ComposesTranslateRotateXYZThenScale) {
    struct Case {
        Vec3 translation, rotation, scale, point, image;
    };
    const Case cases[] = {
        // +y turns onto +z about x.
        {{0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
        // z first (x → y), then y (y stays y).
        {{0, 0, 0}, {0, 90, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        // z first (y → −x), then y (−x → +z).
        {{0, 0, 0}, {0, 90, 90}, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
        // Scale about the translated origin, not the translation.
        {{1, 0, 0}, {0, 0, 0}, {2, 2, 2}, {1, 1, 0}, {3, 2, 0}},
    };
    for (const Case& c : cases) {
        MatrixProbe probe;
        TransformNode node(&probe, c.translation, c.rotation, c.scale);
        expectNear(mapThrough(node, probe, c.point), c.image);
    }
}

class RenderWindowTest : public GlTest {
  protected:
    void TearDown() override {
        gl().window().resize(800, 600);
        gl().window().camera = Camera{};
    }
};

TEST_F(RenderWindowTest, ZeroHeightGivesViewportOfHeightOneAndAspectOfWidth) {
    gl().window().resize(640, 0);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 640);
    EXPECT_EQ(viewport[3], 1);
    float projection[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    // gluPerspective: m[0] = f / aspect, m[5] = f.
    EXPECT_NEAR(projection[5] / projection[0], 640.0f, 0.01f);
}

TEST_F(RenderWindowTest, StartStateIsSet) {
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_COLOR_MATERIAL));
    GLint frontFace = 0;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    EXPECT_EQ(frontFace, GL_CCW);
    float shininess = 0;
    glGetMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    EXPECT_EQ(shininess, 128.0f);
}

TEST_F(RenderWindowTest, LightsBeyondTheListAreDisabledEveryFrame) {
    for (int i = 0; i < 8; ++i) glEnable(GL_LIGHT0 + i);
    Camera& camera = gl().window().camera;
    camera.lights.push_back(Light(LightKind::Point, {1, 1, 1, 1}, {0, 0, 5}, {0, 0, -1}));
    camera.lights.push_back(Light(LightKind::Point, {1, 1, 1, 1}, {0, 5, 0}, {0, 0, -1}));
    gl().renderFrame();
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT1));
    for (int i = 2; i < 8; ++i) EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + i)) << "light " << i;
    camera.lights.clear();
    gl().renderFrame();
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(glIsEnabled(GL_LIGHT0 + i)) << "light " << i;
}

TEST_F(RenderWindowTest, LightKindDecidesWAndWhatIsHandedOver) {
    // Identity view (eye at the origin looking down −z), so eye coordinates
    // read back equal the world coordinates handed over.
    Camera& camera = gl().window().camera;
    Light directional(LightKind::Directional, {1, 0, 0, 1}, {0, 1, 0}, {0, 0, -1});
    directional.position[3] = 1.0f;
    camera.lights.push_back(directional);
    gl().renderFrame();
    float position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_EQ(position[3], 0.0f);
    EXPECT_NEAR(position[1], 1.0f, 1e-6f);

    // An ambient light leaves the position and diffuse colour of its number alone.
    camera.lights[0] = Light(LightKind::Ambient, {0.25f, 0.5f, 0.75f, 1}, {9, 9, 9}, {0, 0, -1});
    gl().renderFrame();
    float diffuse[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    EXPECT_NEAR(position[1], 1.0f, 1e-6f);
    EXPECT_EQ(diffuse[0], 1.0f);
    EXPECT_EQ(diffuse[1], 0.0f);
    float ambient[4];
    glGetLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    EXPECT_EQ(ambient[2], 0.75f);
}

TEST_F(RenderWindowTest, DrawsALitMeshUnderATransformNode) {
    // A red square 2 units wide, 6 units in front of the eye, lit from the eye.
    Mesh square;
    const Vec3 corners[4] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    for (const Vec3& corner : corners) {
        Vertex v;
        v.position = corner;
        v.colour = Color4{1, 0, 0, 1};
        square.vertices.push_back(v);
    }
    square.triangles = {{0, 1, 2}, {2, 3, 0}};
    square.computeNormals();
    TransformNode node(&square, {0, 0, 0}, {0, 0, 0}, {1, 1, 1});

    RenderWindow& window = gl().window();
    window.clearColour = Color4{0, 0, 0.2f, 1};
    window.camera.eye = Vec3{0, 0, 6};
    window.camera.ambient = Color4{0, 0, 0, 1};
    window.camera.lights.push_back(Light(LightKind::Point, {1, 1, 1, 1}, {0, 0, 10}, {0, 0, -1}));
    window.camera.root = &node;

    Image lit = gl().renderFrame();
    testing::savePicture(lit, "render_window_lit_square");
    const Rgba centre = lit.at(400, 300);
    // Red diffuse plus the white specular highlight of the start material.
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.r - centre.g, 60);
    const Rgba corner = lit.at(10, 10);
    EXPECT_EQ(corner.b, 51);
    EXPECT_EQ(corner.r, 0);

    // Turned away (180° about y) it shows its back face, which is culled.
    node.rotation = Vec3{0, 180, 0};
    Image culled = gl().renderFrame();
    EXPECT_EQ(culled.at(400, 300).r, 0);

    // Without its light only the (black) ambient remains: the square goes dark.
    node.rotation = Vec3{0, 0, 0};
    window.camera.lights.clear();
    Image dark = gl().renderFrame();
    EXPECT_LT(dark.at(400, 300).r, 10);
    window.camera.root = nullptr;
}

}  // namespace
}  // namespace demo
