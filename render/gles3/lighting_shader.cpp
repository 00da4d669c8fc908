/*
 * Assembles GLSL text from fixed pieces and one generated function. The vertex body is a LIGHTING
 * define, the declarations with lightTerm, a lit function with one call per light that is on, and
 * main, in that order, since GLSL wants a function declared before its call. Light values come in
 * as uniforms, while each light's shape is written into the text as constants, so a change of
 * shape needs another program. The fragment stage only picks between two interpolated colours.
 */
#include "render/gles3/lighting_shader.h"

#include <cstring>

namespace demo {

namespace {

/// Inputs, uniforms and the term of one light; its shape comes as constants.
const char* kDeclarations = R"(precision highp float;
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;

uniform mat4 modelviewProjection;
uniform mat4 modelview;
uniform mat3 normalMatrix;      // inverse transpose of the modelview's upper 3 x 3
uniform float normalScale;      // RescaleNormal's factor, or 1
uniform bool normalizeNormals;  // Normalize
uniform bool backLit;           // two-sided and back faces drawn: light them with -n
uniform vec4 modelAmbient;
uniform vec4 lightAmbient[8];
uniform vec4 lightDiffuse[8];
uniform vec4 lightSpecular[8];
uniform vec4 lightPosition[8];   // eye space; w 0: a direction
uniform vec3 spotDirection[8];   // eye space, unit
uniform float spotExponent[8];
uniform float spotCosCutoff[8];
uniform vec3 attenuation[8];     // constant, linear, quadratic

out vec4 frontColour;
out vec4 backColour;

const float kShininess = 128.0;

vec3 lightTerm(int i, vec3 eye, vec3 n, vec3 material, bool directional, bool spot,
               bool specular) {
    vec3 toLight;
    float factor = 1.0;
    if (directional) {
        toLight = normalize(lightPosition[i].xyz);
    } else {
        vec4 p = lightPosition[i];
        vec3 v = p.xyz / p.w - eye;
        float d = length(v);
        toLight = v / d;
        factor = 1.0 / (attenuation[i].x + attenuation[i].y * d + attenuation[i].z * d * d);
    }
    if (spot) {
        float c = dot(-toLight, spotDirection[i]);
        if (c < spotCosCutoff[i])
            factor = 0.0;
        else if (spotExponent[i] > 0.0)
            factor *= pow(max(c, 0.0), spotExponent[i]);
    }
    vec3 term = material * lightAmbient[i].rgb;
    float diffuse = dot(n, toLight);
    if (diffuse > 0.0) {
        term += diffuse * material * lightDiffuse[i].rgb;
        if (specular) {
            vec3 h = normalize(toLight + vec3(0.0, 0.0, 1.0));
            term += pow(max(dot(n, h), 0.0), kShininess) * lightSpecular[i].rgb;
        }
    }
    return factor * term;
}
)";

// Normalising takes precedence over normalScale when both are set. The back colour costs a second
// run of lit, made only when backLit is set; otherwise it copies the front colour, so the fragment
// stage can read either one.
const char* kMain = R"(
void main() {
    vec4 p = vec4(position, 1.0);
    gl_Position = modelviewProjection * p;
#if LIGHTING
    vec4 eye = modelview * p;
    vec3 n = normalMatrix * normal;
    if (normalizeNormals)
        n = normalize(n);
    else
        n *= normalScale;
    frontColour = lit(eye.xyz / eye.w, n, colour);
    backColour = backLit ? lit(eye.xyz / eye.w, -n, colour) : frontColour;
#else
    frontColour = clamp(colour, 0.0, 1.0);
    backColour = frontColour;
#endif
}
)";

// Spelled as GLSL literals, so the GLSL compiler can drop the branches of lightTerm that a light
// does not need.
const char* truth(bool b) {
    return b ? "true" : "false";
}

}  // namespace

std::string litVertexShaderBody(const ShaderVariant& variant) {
    std::string text = std::string("#define LIGHTING ") + (variant.lighting ? "1\n" : "0\n");
    text += kDeclarations;
    text +=
        "\nvec4 lit(vec3 eye, vec3 n, vec4 material) {\n"
        "    vec3 sum = material.rgb * modelAmbient.rgb;\n";
    for (unsigned i = 0; i < variant.count; ++i) {
        const LightShape& l = variant.lights[i];
        // Skipping a light does not renumber the later ones: i has to stay the light's own index
        // into the uniform arrays.
        if (!l.on) continue;
        // Light 2, directional and with a specular colour, gives lightTerm(2, eye, n,
        // material.rgb, true, false, true).
        text += "    sum += lightTerm(" + std::to_string(i) + ", eye, n, material.rgb, " +
                truth(l.directional) + ", " + truth(l.spot) + ", " + truth(l.specular) + ");\n";
    }
    // Clamped once, after the whole sum: terms of 0.7 and 0.6 come out as 1.0.
    text += "    return vec4(clamp(sum, 0.0, 1.0), clamp(material.a, 0.0, 1.0));\n}\n";
    text += kMain;
    return text;
}

const char* litFragmentShaderBody() {
    return R"(precision highp float;
in vec4 frontColour;
in vec4 backColour;
layout(location = 0) out vec4 fragColour;

void main() {
    fragColour = gl_FrontFacing ? frontColour : backColour;
}
)";
}

// A desktop version string starts with the version number, so the prefix tells the two apart. A
// null string counts as desktop.
const char* shaderVersionLine(const char* version) {
    const bool es = version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0;
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

}  // namespace demo
