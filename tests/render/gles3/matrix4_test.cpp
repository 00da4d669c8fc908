// The OpenGL ES 3 device's matrices against OpenGL 1.x's own: the same
// transforms, made through the OpenGL 1.x device and read back from GL, give
// the same floats; and the normals' matrix and rescale factor do what GL
// does to normals.
#include "render/gles3/matrix4.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "render/gles3/matrix_stack.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

/// One transform, given to both the device and a Matrix4.
struct Step {
    // Changes GL's current matrix through the device.
    std::function<void(Device&)> onDevice;
    // Makes the same change to our matrix, multiplied on the right as GL does, so the step added
    // last acts on a vertex first.
    std::function<void(Matrix4&)> onMatrix;
};

Step translation(Vec3 v) {
    return {[v](Device& d) { d.translate(v); }, [v](Matrix4& m) { translate(m, v.x, v.y, v.z); }};
}
Step rotation(float degrees, Vec3 axis) {
    return {[=](Device& d) { d.rotate(degrees, axis.x, axis.y, axis.z); },
            [=](Matrix4& m) { rotate(m, degrees, axis.x, axis.y, axis.z); }};
}
Step scaling(Vec3 v) {
    return {[v](Device& d) { d.scale(v); }, [v](Matrix4& m) { scale(m, v.x, v.y, v.z); }};
}
// The sixteen floats go column by column, as glMultMatrixf reads them: the last four are the
// translation column. They are held by value, so the pointer given to either side stays valid when
// the step runs.
Step product(std::array<float, 16> columns) {
    return {[columns](Device& d) { d.multiply(columns.data()); },
            [columns](Matrix4& m) { m = m * matrixOf(columns.data()); }};
}
Step look(Vec3 eye, Vec3 centre, Vec3 up) {
    return {[=](Device& d) { d.lookAt(eye, centre, up); },
            [=](Matrix4& m) { lookAt(m, eye, centre, up); }};
}

// Six decimals per float, for reading only: two matrices that differ in their last bits can print
// alike and still fail the comparison.
std::string describe(const Matrix4& m) {
    std::string text;
    for (float f : m.m) text += std::to_string(f) + " ";
    return text;
}

// GL writes its matrix column by column straight into the array, so Matrix4 has to keep that same
// layout.
Matrix4 glMatrix(GLenum which) {
    Matrix4 m;
    glGetFloatv(which, m.m.data());
    return m;
}

class Matrix4AgainstGl1 : public testing::GlTest {
  protected:
    void TearDown() override { gl().window().resize(800, 600); }  // the shared window's projection
};

/// A view, then nodes within nodes and a line of text: every kind of step
/// after every other, at angles and sizes of no special value.
std::vector<Step> longChain() {
    // The view comes first, so it ends up outermost and applies to everything after it.
    std::vector<Step> steps{look({0.3f, 1.1f, 6.5f}, {0.2f, 1.0f, 5.5f}, {0, 1, 0})};
    float a = 0.37f;
    // A fixed sequence of fractions from 0 up to but not including 1, so that failures repeat.
    // From 0.37 the first is 0.37 * 7.31 + 0.113 = 2.8177, less its whole part: 0.8177. The first
    // translation's x is then 4 * 0.8177 - 2, about 1.27.
    const auto next = [&a] { return a = std::fmod(a * 7.31f + 0.113f, 1.0f); };
    // Twelve rounds of nine steps, 109 with the view. Rounding differences build up over such a
    // chain, so a product computed in another order or precision is likely to show.
    for (int i = 0; i < 12; ++i) {
        steps.push_back(translation({4 * next() - 2, 4 * next() - 2, -3 * next()}));
        steps.push_back(rotation(360 * next() - 180, {1, 0, 0}));
        steps.push_back(rotation(360 * next() - 180, {0, 1, 0}));
        steps.push_back(rotation(360 * next() - 180, {0, 0, 1}));
        // Factors stay from 0.5 to 1.5, so no axis is flattened to zero along the chain.
        steps.push_back(scaling({0.5f + next(), 0.5f + next(), 0.5f + next()}));
        // This axis is not of unit length, so both sides have to normalise it, and in the same
        // way.
        steps.push_back(rotation(90 * next(), {next() - 0.5f, next(), next() - 0.5f}));
        for (int advance = 0; advance < 3; ++advance) steps.push_back(translation({next(), 0, 0}));
    }
    return steps;
}

TEST_F(Matrix4AgainstGl1, TransformsGiveOpenGl1sFloatsBitForBit) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Rotations about single axes, oblique axes, a zero angle and a zero axis are kept apart
    // because an implementation may take a separate path for each, with different rounding.
    const Case cases[] = {
        {"a long chain of every step", longChain()},
        {"translate", {translation({1.5f, -2.25f, 0.1f}), translation({1e-3f, 7.0f, -3.3f})}},
        {"rotate about x, y, z and back",
         {rotation(33.3f, {1, 0, 0}), rotation(-71.0f, {0, 1, 0}), rotation(190.5f, {0, 0, 1}),
          rotation(12.0f, {0, 0, -1}), rotation(-5.0f, {0, -1, 0}), rotation(7.0f, {-1, 0, 0})}},
        {"rotate about a long oblique axis",
         {rotation(47.0f, {1, 2, -3}), rotation(0.5f, {0.3f, 0, 0.2f})}},
        {"rotate by zero and about no axis",
         {rotation(0.0f, {1, 1, 1}), rotation(30.0f, {0, 0, 0})}},
        {"scale", {scaling({0.5f, 2.0f, -1.25f}), translation({1, 1, 1}), scaling({3, 3, 3})}},
        {"a node's transform",
         {translation({0.3f, -1.7f, -4.0f}), rotation(12.5f, {1, 0, 0}),
          rotation(-200.0f, {0, 1, 0}), rotation(48.0f, {0, 0, 1}), scaling({0.8f, 0.8f, 0.8f})}},
        {"multiply",
         {rotation(20.0f, {0, 1, 0}), product({0.9f, 0.1f, 0, 0, -0.2f, 1.1f, 0.3f, 0, 0, 0.4f,
                                               0.7f, 0, 1.5f, -2.0f, 0.25f, 1})}},
        {"look along -z from the stage's eye", {look({0, 0, 7}, {0, 0, 6}, {0, 1, 0})}},
        {"look obliquely",
         {look({1.25f, -3.5f, 4.0f}, {0.1f, 0.2f, -0.3f}, {0.2f, 1.0f, 0.1f}),
          rotation(15.0f, {0, 1, 0})}},
    };
    Device& device = gl().window().device();
    for (const Case& c : cases) {
        // Starts as the identity, like the modelview after beginView(), so both sides multiply
        // onto the same matrix.
        Matrix4 ours;
        device.beginView();  // the modelview, saved and set to the identity
        for (const Step& step : c.steps) {
            step.onDevice(device);
            step.onMatrix(ours);
        }
        // Read before endView(), which puts the saved modelview back.
        const Matrix4 theirs = glMatrix(GL_MODELVIEW_MATRIX);
        device.endView();
        EXPECT_EQ(ours, theirs) << c.name << "\n ours:   " << describe(ours)
                                << "\n OpenGL: " << describe(theirs);
    }
}

TEST_F(Matrix4AgainstGl1, PerspectiveIsGluPerspectivesMatrix) {
    struct Case {
        int width, height;
        double fovY, nearPlane, farPlane;
    };
    // The near plane is the float 0.01f widened to double, which is not the double 0.01; the exact
    // comparison is made with that value.
    const Case cases[] = {{800, 600, 45.0, static_cast<double>(0.01f), 100.0},
                          {1920, 1080, 45.0, static_cast<double>(0.01f), 100.0},
                          {7, 3000, 60.0, 0.5, 20.0},
                          {640, 480, 90.0, 1.0, 1.0},  // no depth range: GLU leaves the identity
                          {0, 480, 45.0, 0.1, 10.0}};  // no width: the same
    for (const Case& c : cases) {
        gl().window().device().setProjection(c.width, c.height, c.fovY, c.nearPlane, c.farPlane);
        const Matrix4 theirs = glMatrix(GL_PROJECTION_MATRIX);
        // gluPerspective multiplies its matrix onto the current one, so ours goes through a
        // product with the identity as well. For the last two cases perspective() has to give the
        // identity itself.
        const Matrix4 ours =
            Matrix4{} *
            perspective(c.fovY, static_cast<double>(c.width) / c.height, c.nearPlane, c.farPlane);
        EXPECT_EQ(ours, theirs) << c.width << "x" << c.height << "\n ours:   " << describe(ours)
                                << "\n OpenGL: " << describe(theirs);
    }
}

TEST_F(Matrix4AgainstGl1, StacksAreAsDeepAsOpenGl1s) {
    GLint modelview = 0;
    GLint projection = 0;
    glGetIntegerv(GL_MAX_MODELVIEW_STACK_DEPTH, &modelview);
    glGetIntegerv(GL_MAX_PROJECTION_STACK_DEPTH, &projection);
    // OpenGL promises only 32 modelview and 2 projection entries, and a driver may offer more.
    // This compares kDepth with the driver the test runs on, and one constant has to match both
    // stacks.
    EXPECT_EQ(static_cast<GLint>(MatrixStack::kDepth), modelview);
    EXPECT_EQ(static_cast<GLint>(MatrixStack::kDepth), projection);
}

TEST(MatrixStack, KeepsItsDepthBetweenOneAndTheMostAndTopsAsPushedAndPopped) {
    MatrixStack stack;
    // Marks the bottom entry with an x of 1, which each push copies upwards and the last check
    // looks for again.
    translate(stack.top(), 1, 0, 0);
    // The stack starts with one entry, so kDepth - 1 of these pushes add one and the other six
    // must be ignored.
    for (std::size_t i = 0; i < MatrixStack::kDepth + 5; ++i) stack.push();
    EXPECT_EQ(stack.depth(), MatrixStack::kDepth);  // pushes beyond it change nothing
    translate(stack.top(), 0, 1, 0);
    stack.pop();
    // at() takes row, then column: column 3 holds the translation, so row 0 is x and row 1 is y.
    EXPECT_EQ(stack.top().at(0, 3), 1.0f);
    EXPECT_EQ(stack.top().at(1, 3), 0.0f);  // the pushed copy's change went with it
    // Begins at kDepth - 1 entries after the pop above: kDepth - 2 pops take effect and the
    // remaining seven must leave the bottom entry alone.
    for (std::size_t i = 0; i < MatrixStack::kDepth + 5; ++i) stack.pop();
    EXPECT_EQ(stack.depth(), 1u);  // the last entry stays
    EXPECT_EQ(stack.top().at(0, 3), 1.0f);
}

/// n through normalMatrix(m), then times the factor.
Vec3 normalThrough(const Matrix4& m, Vec3 n, float factor) {
    // The nine floats are column by column, so a row of the product takes every third one: 0, 3
    // and 6 for x.
    const std::array<float, 9> k = normalMatrix(m);
    return Vec3{k[0] * n.x + k[3] * n.y + k[6] * n.z, k[1] * n.x + k[4] * n.y + k[7] * n.z,
                k[2] * n.x + k[5] * n.y + k[8] * n.z} *
           factor;
}

TEST(NormalMatrix, KeepsNormalsAtRightAnglesToTheSurfaceAndRescaleMakesThemUnit) {
    struct Case {
        const char* name;
        std::function<void(Matrix4&)> make;
        bool uniform;  // a uniform scale: rescaling gives unit normals
    };
    const Case cases[] = {
        {"rotation", [](Matrix4& m) { rotate(m, 40.0f, 1, 2, 3); }, true},
        {"uniform scale", [](Matrix4& m) { rotate(m, 25.0f, 0, 1, 0), scale(m, 0.3f, 0.3f, 0.3f); },
         true},
        {"uniform scale, translated",
         [](Matrix4& m) { translate(m, 4, 5, 6), scale(m, 2.5f, 2.5f, 2.5f); }, true},
        {"squash", [](Matrix4& m) { rotate(m, 10.0f, 1, 0, 0), scale(m, 2.0f, 0.5f, 1.0f); },
         false},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        c.make(m);
        // A surface through the origin with tangents t1, t2 and normal t1 × t2.
        const Vec3 t1{1, 0.5f, -0.25f};
        // With t1 the cross product is (0.65, -0.725, 1.15), with no zero component, so a fault
        // along any axis shows.
        const Vec3 t2{-0.3f, 1, 0.8f};
        const Vec3 n = normalThrough(m, cross(t1, t2), 1.0f);
        // Tangents go through m itself, normals through normalMatrix(m). For the squash's scale
        // (2, 0.5, 1), t1 becomes (2, 0.25, -0.25). The normal scaled by the inverse gives 0.65 -
        // 0.3625 - 0.2875 = 0, while scaled like the tangent it would give about 2.22.
        EXPECT_NEAR(dot(n, transformDirection(m, t1)), 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(dot(n, transformDirection(m, t2)), 0.0f, 1e-5f) << c.name;
        // (0.6, 0, 0.8) has length 1, so the result's length is exactly what matrix and factor
        // together do to it.
        const float length = std::sqrt(dot(normalThrough(m, {0.6f, 0.0f, 0.8f}, normalRescale(m)),
                                           normalThrough(m, {0.6f, 0.0f, 0.8f}, normalRescale(m))));
        // One factor cannot correct a scale that differs by axis, so the squash has no length to
        // check.
        if (c.uniform) {
            EXPECT_NEAR(length, 1.0f, 1e-5f) << c.name;
        }
    }
    // A zero scale has no inverse. Both functions must fall back to values that leave normals as
    // they are, instead of dividing by zero and passing on infinities or NaN.
    Matrix4 none;
    scale(none, 0, 0, 0);
    EXPECT_EQ(normalMatrix(none), (std::array<float, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(normalRescale(none), 1.0f);
}

}  // namespace
}  // namespace demo
