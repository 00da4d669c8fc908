/*
 * Builds a GLSL program for one variant and copies matrices, switches and light values into its
 * uniforms. The constructor compiles both stages, links them and only then looks up the uniform
 * locations; a failed compile or link leaves program at 0 and the reason in log. The set methods
 * write through glUniform calls, which act on the program in use, so use() has to come before
 * them. Uniform values stay with the program between draws, so a setter is needed again only when
 * its inputs change.
 */
#include "render/gles3/lighting_program.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <vector>

#include "render/gles3/lighting_shader.h"

namespace demo {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kLights = Device::kMaxLights;

/// Compiles one stage; 0 and the complaint in log when it fails.
GLuint compile(GLenum stage, const std::string& body, std::string& log) {
    // The version line follows the running context, so one body serves both OpenGL ES and desktop
    // GL. It is passed as the first part because GLSL requires #version ahead of other code.
    const char* version = shaderVersionLine(reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    const char* parts[2] = {version, body.c_str()};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating null. At least one byte is kept, so text.data()
    // is a valid empty string even when there is no log.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    log = std::string(stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") +
          text.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

LightingProgram::LightingProgram(const ShaderVariant& variant) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, litVertexShaderBody(variant), log);
    // The fragment stage is not tried after a failed vertex stage, so log keeps the vertex
    // complaint.
    const GLuint fragment =
        vertex != 0 ? compile(GL_FRAGMENT_SHADER, litFragmentShaderBody(), log) : 0;
    if (fragment == 0) {
        if (vertex != 0) glDeleteShader(vertex);
        return;
    }
    const GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    glDeleteShader(vertex);  // kept by the program while it lives
    glDeleteShader(fragment);
    GLint status = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        char text[1024] = {};
        glGetProgramInfoLog(linked, sizeof text, nullptr, text);
        log = std::string("link: ") + text;
        glDeleteProgram(linked);
        return;
    }
    // Set before the lookups, because at() queries program. The names below must follow the field
    // order of Locations, since the braces fill it by position.
    program = linked;
    where = {at("modelviewProjection"), at("modelview"),        at("normalMatrix"),
             at("normalScale"),         at("normalizeNormals"), at("backLit"),
             at("modelAmbient"),        at("lightAmbient"),     at("lightDiffuse"),
             at("lightSpecular"),       at("lightPosition"),    at("spotDirection"),
             at("spotExponent"),        at("spotCosCutoff"),    at("attenuation")};
}

std::int32_t LightingProgram::at(const char* name) const {
    // The glUniform calls ignore location -1, so the uploads need no check for uniforms a variant
    // does not use.
    return glGetUniformLocation(program, name);
}

void LightingProgram::use() const {
    glUseProgram(program);
}

void LightingProgram::setTransforms(const Matrix4& projection, const Matrix4& modelview,
                                    bool rescaleNormal) const {
    const Matrix4 both = projection * modelview;
    // GL_FALSE asks for no transposing: the matrices are column-major already.
    glUniformMatrix4fv(where.modelviewProjection, 1, GL_FALSE, both.m.data());
    glUniformMatrix4fv(where.modelview, 1, GL_FALSE, modelview.m.data());
    glUniformMatrix3fv(where.normalMatrix, 1, GL_FALSE, normalMatrix(modelview).data());
    glUniform1f(where.normalScale, rescaleNormal ? normalRescale(modelview) : 1.0f);
}

// The lighting switch is not uploaded, being compiled into the variant, and rescaleNormal arrives
// through setTransforms.
void LightingProgram::setSwitches(const ShadingSwitches& switches) const {
    glUniform1i(where.normalizeNormals, switches.normalize ? 1 : 0);
    glUniform1i(where.backLit, switches.backLit ? 1 : 0);
}

void LightingProgram::setLighting(const LightingState& state) const {
    float ambient[kLights][4], diffuse[kLights][4], specular[kLights][4], position[kLights][4];
    float direction[kLights][3], exponent[kLights], cosCutoff[kLights], attenuation[kLights][3];
    for (unsigned i = 0; i < kLights; ++i) {
        const LightState& l = state.lights[i];
        for (int c = 0; c < 4; ++c) {
            ambient[i][c] = l.ambient[c];
            diffuse[i][c] = l.diffuse[c];
            specular[i][c] = l.specular[c];
            position[i][c] = l.position[c];
        }
        // GL lights with the spot direction made unit.
        const float length = std::sqrt(dot(l.spotDirection, l.spotDirection));
        // A direction of length 0 is passed on as it is, which avoids dividing by zero.
        const Vec3 unit = length > 0.0f ? l.spotDirection * (1.0f / length) : l.spotDirection;
        direction[i][0] = unit.x;
        direction[i][1] = unit.y;
        direction[i][2] = unit.z;
        exponent[i] = l.spotExponent;
        // The shader compares cosines instead of angles: a cutoff of 60 degrees becomes 0.5, and
        // 180 becomes -1.
        cosCutoff[i] = static_cast<float>(std::cos(l.spotCutoff * kPi / 180.0));
        attenuation[i][0] = l.constantAttenuation;
        attenuation[i][1] = l.linearAttenuation;
        attenuation[i][2] = l.quadraticAttenuation;
    }
    glUniform4fv(where.modelAmbient, 1, state.modelAmbient.data());
    // Each array is contiguous, so the address of its first element is enough to upload all the
    // lights in one call.
    glUniform4fv(where.lightAmbient, kLights, &ambient[0][0]);
    glUniform4fv(where.lightDiffuse, kLights, &diffuse[0][0]);
    glUniform4fv(where.lightSpecular, kLights, &specular[0][0]);
    glUniform4fv(where.lightPosition, kLights, &position[0][0]);
    glUniform3fv(where.spotDirection, kLights, &direction[0][0]);
    glUniform1fv(where.spotExponent, kLights, exponent);
    glUniform1fv(where.spotCosCutoff, kLights, cosCutoff);
    glUniform3fv(where.attenuation, kLights, &attenuation[0][0]);
}

}  // namespace demo
