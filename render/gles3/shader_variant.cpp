/*
 * Reduces the lighting state to what changes the shader's text and packs that into an integer.
 * Other values, such as a diffuse colour, do not enter the key, so changing them keeps the same
 * program.
 */
#include "render/gles3/shader_variant.h"

namespace demo {

std::uint64_t ShaderVariant::key() const {
    std::uint64_t k = lighting ? 1u : 0u;
    k |= std::uint64_t{count} << 1;  // 0 … 8: four bits
    for (unsigned i = 0; i < count; ++i) {
        const LightShape& l = lights[i];
        const unsigned bits = (l.on ? 1u : 0u) | (l.directional ? 2u : 0u) | (l.spot ? 4u : 0u) |
                              (l.specular ? 8u : 0u);
        // With only light 0 on, directional and specular, bits is 11 and the key 1 + 2 + 11 · 32 =
        // 355.
        k |= std::uint64_t{bits} << (5 + 4 * i);
    }
    return k;
}

ShaderVariant variantFor(bool lighting, const LightingState& state) {
    ShaderVariant v;
    v.lighting = lighting;
    if (!lighting) return v;
    for (unsigned i = 0; i < state.lights.size(); ++i) {
        const LightState& l = state.lights[i];
        LightShape& shape = v.lights[i];
        shape.on = l.enabled;
        if (!l.enabled) continue;
        // Ends one past the highest light that is on: lights 0 and 3 give 4.
        v.count = i + 1;
        shape.directional = l.position[3] == 0.0f;
        shape.spot = l.spotCutoff != 180.0f;
        shape.specular = l.specular[0] != 0.0f || l.specular[1] != 0.0f || l.specular[2] != 0.0f;
    }
    for (unsigned i = v.count; i < v.lights.size(); ++i) v.lights[i] = LightShape{};
    return v;
}

}  // namespace demo
