#pragma once
// The GLSL source of the programs the OpenGL ES 3 device draws with: the
// fixed-function vertex stage of OpenGL 1.x written out. Positions go
// through the modelview-projection matrix; with lighting on, each vertex is
// lit in eye space by the lighting equation of OpenGL 1.x with an infinite
// viewer, one colour (no separate specular) and colour material (the vertex
// colour as ambient and diffuse, alpha the vertex alpha), a white specular
// of shininess 128 and no emission:
//   colour = a·A + Σ on lights: att · spot · (a·Ai + max(n·L, 0)·a·Di
//            + [n·L > 0] · max(n·H, 0)^128 · Si),  clamped to 0..1,
// a the vertex colour, A the light model's ambient, L the unit vector to
// the light, H = unit(L + (0, 0, 1)), att = 1 / (kc + kl·d + kq·d²) for a
// light at a point d away (1 for a direction), spot = max(−L·S, 0)^e inside
// the cone (0 outside, 1 without one). Normals are taken through the
// inverse transpose of the modelview and then normalised, or scaled by
// RescaleNormal's factor, or left as they are. Two-sided: a back face shows
// the colour lit with −n. Lighting off: the vertex colour, clamped.
// Each program is written for one variant (shader_variant.h): the sum runs
// over the lights on, each term with only the parts its light has.
// Attribute locations: 0 position, 1 normal, 2 colour.
#include <string>

#include "render/gles3/shader_variant.h"

namespace demo {

inline constexpr unsigned kPositionAttribute = 0;  // vec3, object space
inline constexpr unsigned kNormalAttribute = 1;    // vec3, object space
inline constexpr unsigned kColourAttribute = 2;    // vec4, each 0..1

/// The vertex shader's text for variant, after its #version line.
std::string litVertexShaderBody(const ShaderVariant& variant);
/// The fragment shader's text after its #version line.
const char* litFragmentShaderBody();

/// The #version line for a context whose GL_VERSION string is version:
/// GLSL ES 3.00 on OpenGL ES, GLSL 3.30 core on desktop OpenGL.
const char* shaderVersionLine(const char* version);

}  // namespace demo
