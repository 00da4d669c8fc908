#include "render/gles3/lighting_shader.h"

#include <cstring>

namespace demo {

const char* litVertexShaderBody() {
    return R"(precision highp float;
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colour;

uniform mat4 modelviewProjection;
uniform mat4 modelview;
uniform mat3 normalMatrix;      // inverse transpose of the modelview's upper 3 x 3
uniform float normalScale;      // RescaleNormal's factor, or 1
uniform bool normalizeNormals;  // Normalize
uniform bool lighting;
uniform bool backLit;           // two-sided and back faces drawn: light them with -n
uniform vec4 modelAmbient;
uniform bool lightOn[8];
uniform vec4 lightAmbient[8];
uniform vec4 lightDiffuse[8];
uniform vec4 lightSpecular[8];
uniform vec4 lightPosition[8];   // eye space; w 0: a direction
uniform vec3 spotDirection[8];   // eye space, unit
uniform float spotExponent[8];
uniform float spotCosCutoff[8];  // below -1: no cone
uniform vec3 attenuation[8];     // constant, linear, quadratic

out vec4 frontColour;
out vec4 backColour;

const float kShininess = 128.0;

vec4 lit(vec3 eye, vec3 n, vec4 material) {
    vec3 sum = material.rgb * modelAmbient.rgb;
    for (int i = 0; i < 8; ++i) {
        if (!lightOn[i]) continue;
        vec3 toLight;
        float factor = 1.0;
        vec4 p = lightPosition[i];
        if (p.w != 0.0) {
            vec3 v = p.xyz / p.w - eye;
            float d = length(v);
            toLight = v / d;
            factor = 1.0 / (attenuation[i].x + attenuation[i].y * d + attenuation[i].z * d * d);
        } else {
            toLight = normalize(p.xyz);
        }
        if (spotCosCutoff[i] >= -1.0) {
            float c = dot(-toLight, spotDirection[i]);
            if (c < spotCosCutoff[i])
                factor = 0.0;
            else if (spotExponent[i] > 0.0)
                factor *= pow(max(c, 0.0), spotExponent[i]);
        }
        vec3 term = material.rgb * lightAmbient[i].rgb;
        float diffuse = dot(n, toLight);
        if (diffuse > 0.0) {
            term += diffuse * material.rgb * lightDiffuse[i].rgb;
            vec3 h = normalize(toLight + vec3(0.0, 0.0, 1.0));
            term += pow(max(dot(n, h), 0.0), kShininess) * lightSpecular[i].rgb;
        }
        sum += factor * term;
    }
    return vec4(clamp(sum, 0.0, 1.0), clamp(material.a, 0.0, 1.0));
}

void main() {
    vec4 p = vec4(position, 1.0);
    gl_Position = modelviewProjection * p;
    if (!lighting) {
        frontColour = clamp(colour, 0.0, 1.0);
        backColour = frontColour;
        return;
    }
    vec4 eye = modelview * p;
    vec3 n = normalMatrix * normal;
    if (normalizeNormals)
        n = normalize(n);
    else
        n *= normalScale;
    frontColour = lit(eye.xyz / eye.w, n, colour);
    backColour = backLit ? lit(eye.xyz / eye.w, -n, colour) : frontColour;
}
)";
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

const char* shaderVersionLine(const char* version) {
    const bool es = version != nullptr && std::strncmp(version, "OpenGL ES", 9) == 0;
    return es ? "#version 300 es\n" : "#version 330 core\n";
}

}  // namespace demo
