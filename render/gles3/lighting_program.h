#pragma once
// A linked program of lighting_shader.h for one variant (shader_variant.h)
// in the current OpenGL ES 3 (or 3.3 core) context, and the uploads of its
// uniforms from the device's matrices, switches and lighting state. Its GL
// objects go with the context.
#include <cstdint>
#include <string>

#include "render/gles3/light_state.h"
#include "render/gles3/matrix4.h"
#include "render/gles3/shader_variant.h"

namespace demo {

/// What the vertex stage does besides lighting.
struct ShadingSwitches {
    bool lighting = false;       // Feature::Lighting (a variant of its own)
    bool normalize = false;      // Feature::Normalize
    bool rescaleNormal = false;  // Feature::RescaleNormal
    bool backLit = false;        // two-sided lighting and back faces not culled
};

class LightingProgram {
  public:
    /// Compiles and links variant in the current context; ok() tells whether it could.
    explicit LightingProgram(const ShaderVariant& variant);
    LightingProgram(const LightingProgram&) = delete;
    LightingProgram& operator=(const LightingProgram&) = delete;

    bool ok() const { return program != 0; }
    /// The compiler's or linker's complaint when !ok().
    const std::string& problem() const { return log; }

    /// Makes it the program of the draws that follow.
    void use() const;
    /// The matrices: projection · modelview for positions, modelview for
    /// eye space, and the normals' matrix and scale taken from it.
    void setTransforms(const Matrix4& projection, const Matrix4& modelview,
                       bool rescaleNormal) const;
    void setSwitches(const ShadingSwitches& switches) const;
    void setLighting(const LightingState& state) const;

  private:
    /// A uniform's location, -1 when the linker dropped it.
    std::int32_t at(const char* name) const;

    std::uint32_t program = 0;
    std::string log;
    struct Locations {
        std::int32_t modelviewProjection, modelview, normalMatrix, normalScale;
        std::int32_t normalizeNormals, backLit, modelAmbient;
        std::int32_t lightAmbient, lightDiffuse, lightSpecular, lightPosition;
        std::int32_t spotDirection, spotExponent, spotCosCutoff, attenuation;
    } where{};
};

}  // namespace demo
