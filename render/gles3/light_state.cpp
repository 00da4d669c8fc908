/*
 * Keeps the fixed-function lighting values as calls change them. A set call overwrites only what
 * its light kind carries and GL would accept, so older values persist in an entry, even across
 * disable, until a later call replaces them.
 */
#include "render/gles3/light_state.h"

#include "render/light.h"

namespace demo {

LightingState::LightingState() {
    lights[0].diffuse = {1, 1, 1, 1};
    lights[0].specular = {1, 1, 1, 1};
}

void LightingState::setModel(const Color4& ambient) {
    twoSided = true;
    modelAmbient = {ambient.r, ambient.g, ambient.b, ambient.a};
}

void LightingState::set(unsigned index, const Light& light, const Matrix4& modelview) {
    if (index >= lights.size()) return;  // GL: an invalid light, nothing changes
    LightState& l = lights[index];
    l.enabled = true;
    // GL refuses a value out of its range and keeps the one it had.
    if (light.constantAttenuation >= 0.0f) l.constantAttenuation = light.constantAttenuation;
    // NaN fails these comparisons too, so it also leaves the old value.
    if (light.linearAttenuation >= 0.0f) l.linearAttenuation = light.linearAttenuation;
    if (light.quadraticAttenuation >= 0.0f) l.quadraticAttenuation = light.quadraticAttenuation;
    const std::array<float, 4> colour{light.colour.r, light.colour.g, light.colour.b,
                                      light.colour.a};
    // Position, diffuse and cone stay untouched here, but the attenuation above has already been
    // stored.
    if (light.kind == LightKind::Ambient) {
        l.ambient = colour;
        return;
    }
    // With w 0 the modelview's translation column is multiplied away, so a direction is turned but
    // not moved.
    const float w = light.kind == LightKind::Directional ? 0.0f : 1.0f;
    l.position =
        transformPoint(modelview, {light.position[0], light.position[1], light.position[2], w});
    l.diffuse = colour;
    if (light.kind != LightKind::Spot) return;
    l.spotDirection = transformDirection(modelview, light.spotDirection);
    const float cutoff = light.spotCutoff;
    // 120 is refused, while 180, which means no cone, is accepted.
    if ((cutoff >= 0.0f && cutoff <= 90.0f) || cutoff == 180.0f) l.spotCutoff = cutoff;
    if (light.spotExponent >= 0.0f && light.spotExponent <= 128.0f)
        l.spotExponent = light.spotExponent;
}

void LightingState::disable(unsigned index) {
    if (index < lights.size()) lights[index].enabled = false;
}

}  // namespace demo
