// The lighting values the OpenGL ES 3 device keeps against OpenGL 1.x's
// own: the same calls through the OpenGL 1.x device leave in GL, light by
// light and value by value, what LightingState holds, from GL's defaults on.
#include "render/gles3/light_state.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "render/light.h"
#include "tests/support/gl_fixture.h"

namespace demo {
namespace {

/// Puts every light and the light model back to OpenGL's start values.
void resetToGlDefaults() {
    // GL multiplies a light's position and spot direction by the modelview current at the call, so
    // the defaults are set under the identity. Under a leftover rotation the direction (0, 0, -1)
    // would be stored turned.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float black[4] = {0, 0, 0, 1};
    const float white[4] = {1, 1, 1, 1};
    const float position[4] = {0, 0, 1, 0};
    const float direction[3] = {0, 0, -1};
    for (GLenum i = 0; i < Device::kMaxLights; ++i) {
        const GLenum l = GL_LIGHT0 + i;
        glDisable(l);
        glLightfv(l, GL_AMBIENT, black);
        // Light 0 alone starts with white diffuse and specular in OpenGL; every other light starts
        // black in both.
        glLightfv(l, GL_DIFFUSE, i == 0 ? white : black);
        glLightfv(l, GL_SPECULAR, i == 0 ? white : black);
        glLightfv(l, GL_POSITION, position);
        glLightfv(l, GL_SPOT_DIRECTION, direction);
        glLightf(l, GL_SPOT_EXPONENT, 0);
        // 180 is the one cutoff outside 0 to 90 that GL accepts, and it means light in all
        // directions, with no cone.
        glLightf(l, GL_SPOT_CUTOFF, 180);
        glLightf(l, GL_CONSTANT_ATTENUATION, 1);
        glLightf(l, GL_LINEAR_ATTENUATION, 0);
        glLightf(l, GL_QUADRATIC_ATTENUATION, 0);
    }
    const float ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    glPopMatrix();
}

// GL writes one, three or four floats depending on the value asked for. The array has room for the
// longest, and the zero start leaves the unwritten ones at 0, so scalars are read from element 0.
std::array<float, 4> lightValue(GLenum light, GLenum what) {
    std::array<float, 4> v{};
    glGetLightfv(light, what, v.data());
    return v;
}

/// Every value of every light and of the light model equal in GL and in state.
void expectSameAsGl(const LightingState& state, const std::string& name) {
    for (unsigned i = 0; i < Device::kMaxLights; ++i) {
        const GLenum l = GL_LIGHT0 + i;
        const LightState& s = state.lights[i];
        const std::string which = name + ", light " + std::to_string(i);
        // All comparisons here are exact, without a tolerance: the state has to hold the very
        // floats GL holds.
        EXPECT_EQ(s.enabled, glIsEnabled(l) == GL_TRUE) << which;
        EXPECT_EQ(s.ambient, lightValue(l, GL_AMBIENT)) << which;
        EXPECT_EQ(s.diffuse, lightValue(l, GL_DIFFUSE)) << which;
        EXPECT_EQ(s.specular, lightValue(l, GL_SPECULAR)) << which;
        // GL hands back the position in eye coordinates, as transformed when it was set. The state
        // therefore matches only if it applied the modelview at set() too, not later at the draw.
        EXPECT_EQ(s.position, lightValue(l, GL_POSITION)) << which;
        const std::array<float, 4> direction = lightValue(l, GL_SPOT_DIRECTION);
        EXPECT_EQ(s.spotDirection, (Vec3{direction[0], direction[1], direction[2]})) << which;
        EXPECT_EQ(s.spotExponent, lightValue(l, GL_SPOT_EXPONENT)[0]) << which;
        EXPECT_EQ(s.spotCutoff, lightValue(l, GL_SPOT_CUTOFF)[0]) << which;
        EXPECT_EQ(s.constantAttenuation, lightValue(l, GL_CONSTANT_ATTENUATION)[0]) << which;
        EXPECT_EQ(s.linearAttenuation, lightValue(l, GL_LINEAR_ATTENUATION)[0]) << which;
        EXPECT_EQ(s.quadraticAttenuation, lightValue(l, GL_QUADRATIC_ATTENUATION)[0]) << which;
    }
    std::array<float, 4> ambient{};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, ambient.data());
    EXPECT_EQ(state.modelAmbient, ambient) << name;
    GLint twoSided = 0;
    glGetIntegerv(GL_LIGHT_MODEL_TWO_SIDE, &twoSided);
    EXPECT_EQ(state.twoSided, twoSided != 0) << name;
}

/// One call made on both: the OpenGL 1.x device, and the state with GL's modelview.
using Call = std::function<void(Device&, LightingState&)>;

// The light is captured by copy, since the call runs later from a stored list. The modelview is
// read back from GL rather than computed, so a mismatch points at the light's values and not at
// matrix arithmetic of our own.
Call place(unsigned index, const Light& light) {
    return [index, light](Device& device, LightingState& state) {
        device.setLight(index, light);
        Matrix4 modelview;
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview.m.data());
        state.set(index, light, modelview);
    };
}
Call turnOff(unsigned index) {
    return [index](Device& device, LightingState& state) {
        device.disableLight(index);
        state.disable(index);
    };
}
Call model(const Color4& ambient) {
    return [ambient](Device& device, LightingState& state) {
        device.setLightModel(ambient);
        state.setModel(ambient);
    };
}
/// A view change between calls: GL only, as the device's state takes GL's modelview.
Call view(float degrees, Vec3 axis, Vec3 by) {
    // The state needs no call of its own here: a later place() reads the modelview this has
    // changed. Order within a case therefore matters, and lights placed before a view keep their
    // eye coordinates.
    return [=](Device& device, LightingState&) {
        device.rotate(degrees, axis.x, axis.y, axis.z);
        device.translate(by);
    };
}

Light made(LightKind kind, Color4 colour, Vec3 position, Vec3 direction,
           const std::function<void(Light&)>& change = {}) {
    // The change runs after construction, so it overrides what the constructor set. The default is
    // an empty function, which must be tested first because calling it would throw.
    Light light(kind, colour, position, direction);
    if (change) change(light);
    return light;
}

class LightStateAgainstGl1 : public testing::GlTest {};

TEST_F(LightStateAgainstGl1, StartsAsOpenGlStarts) {
    // The GL context is shared with other tests, so GL is put to its start values before a fresh
    // LightingState is held against it.
    resetToGlDefaults();
    expectSameAsGl(LightingState{}, "defaults");
}

TEST_F(LightStateAgainstGl1, EachKindChangesWhatOpenGl1sCallsChangeAndNothingElse) {
    const Light point = made(LightKind::Point, {1, 0.9f, 0.8f, 1}, {-1, 6, -2}, {0, 0, 1},
                             [](Light& l) { l.linearAttenuation = 0.4f; });
    const Light spot =
        made(LightKind::Spot, {0.5f, 0.6f, 0.7f, 0.9f}, {2, 3, 4}, {-1, -1, -2}, [](Light& l) {
            l.spotCutoff = 30.0f;
            l.spotExponent = 12.5f;
            l.quadraticAttenuation = 0.05f;
        });
    const Light sun = made(LightKind::Directional, {0.3f, 0.3f, 0.2f, 1}, {1, 2, 3}, {0, 0, 1});
    // Position, direction and attenuation are given unusual values on purpose: if only one of the
    // two sides took any of them over for an ambient light, the comparison would show it.
    const Light ambient = made(LightKind::Ambient, {0.1f, 0.2f, 0.3f, 1}, {9, 9, 9}, {1, 0, 0},
                               [](Light& l) { l.constantAttenuation = 2.0f; });
    // Values out of GL's range: refused, the light keeps the ones it had.
    const Light refused =
        made(LightKind::Spot, {0.2f, 0.2f, 0.2f, 1}, {0, 1, 0}, {0, -1, 0}, [](Light& l) {
            // GL takes cutoffs of 0 to 90 or 180, exponents of 0 to 128 and attenuations from 0
            // up. Each of these three is outside, so glLightf changes nothing and the state has to
            // ignore them as well, while the colours in the same light are still valid.
            l.spotCutoff = 120.0f;
            l.spotExponent = 200.0f;
            l.linearAttenuation = -1.0f;
        });
    struct Case {
        const char* name;
        std::vector<Call> calls;
    };
    // The cases that place two lights at one index check what the second leaves untouched, which a
    // state that rebuilt the whole light on each set() would get wrong.
    const Case cases[] = {
        {"the stage's two point lights",
         {model({0.5f, 0.5f, 0.5f, 1}), place(0, point), place(1, point)}},
        {"a spot under a turned view", {view(35, {0, 1, 0}, {1, -2, 3}), place(3, spot)}},
        {"a directional light, then ambient at the same index",
         {view(-20, {1, 0, 0}, {0, 0, -7}), place(2, sun), place(2, ambient)}},
        {"ambient at light 0 keeps GL's white diffuse", {place(0, ambient)}},
        {"a spot turned into a point light keeps its cone", {place(5, spot), place(5, point)}},
        {"refused values", {place(6, spot), place(6, refused)}},
        {"eight lights and two turned off",
         {place(0, point), place(1, spot), place(2, sun), place(3, ambient), place(4, point),
          place(5, spot), place(6, sun), place(7, point), turnOff(1), turnOff(7)}},
    };
    Device& device = gl().window().device();
    for (const Case& c : cases) {
        // GL's lights outlast a case while the state starts anew, so both must begin each case
        // from the same defaults.
        resetToGlDefaults();
        LightingState state;
        // The calls run between beginView() and endView(), so a case's view changes do not reach
        // the next one.
        device.beginView();
        for (const Call& call : c.calls) call(device, state);
        device.endView();
        // Comparing after endView() is fine, because GL fixed the eye coordinates when each light
        // was set and restoring the modelview does not alter them.
        expectSameAsGl(state, c.name);
    }
    // Leaves the shared context without this test's lights.
    resetToGlDefaults();
}

}  // namespace
}  // namespace demo
