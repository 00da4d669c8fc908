#pragma once
// The drawing device: everything the show draws goes through this one small
// interface, so that a backend can be swapped under the nodes, the scenes,
// the effects and the shell without touching them. The OpenGL 1.x backend
// (render/gl1/) makes the fixed-function calls; the OpenGL ES 3 / WebGL 2
// backend (render/gles3/), without fixed function, keeps its own matrix
// stacks, lights, material and enables and computes the same lighting per
// vertex in a shader.
//
// What every backend must mean by each call:
// - Matrices. One projection and a modelview stack of at least 32 entries;
//   every transform multiplies the top of the modelview stack on the right
//   (the object is transformed by the last call first). Angles are degrees.
// - Lighting. The lighting equation of OpenGL 1.x evaluated per vertex:
//   two-sided, with the light-model ambient, up to kMaxLights lights (ambient,
//   point, directional, spot, with attenuation), the material's diffuse,
//   ambient and specular white with shininess 128 and the vertex colour as
//   ambient and diffuse (colour material). Light positions and directions are
//   taken through the modelview at the moment a light is set.
// - Normals. Normalize rescales every normal to unit length after the
//   modelview; RescaleNormal divides by the modelview's uniform scale.
// - Blending is source alpha over one minus source alpha; the depth test
//   passes nearer fragments (less), cleared to 1; back faces (clockwise
//   seen from the eye) are culled.
// - Draws read the vertex records where they lie, at the draw, not at the
//   bind: a caller may still write vertices it has not drawn yet.
// - The current colour, normal and texture coordinates set by a draw stay
//   for the next draw that does not set its own (a line strip has no
//   normals: it is lit with the last normal given), and they carry from one
//   frame to the next (carriedState).
// Main thread only; a device belongs to one context.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/color4.h"
#include "base/vec3.h"
#include "base/vertex.h"
#include "platform/gl_context_kind.h"
#include "render/carried_state.h"

namespace demo {

struct Light;
struct OutlineFace;

/// Settings that drawing code turns on and off again around a draw.
enum class Feature {
    DepthTest,      // fragments behind what is drawn are dropped
    Lighting,       // the lighting equation; off: the vertex colour as it is
    Normalize,      // normals rescaled to unit length after the modelview
    RescaleNormal,  // normals divided by the modelview's uniform scale
};

/// A font made by createFont: its own table of characters over a face's solids.
struct FontHandle {
    std::uint32_t id = 0;    // 0: none was made
    bool hasGlyphs = false;  // the face's solids are in it (else it draws nothing visible)
};

class Device {
  public:
    /// Lights a frame can use; setLight's index is below it.
    static constexpr unsigned kMaxLights = 8;

    virtual ~Device() = default;

    /// The start state every frame relies on: counter-clockwise front faces
    /// culled at the back, depth test (less, cleared to 1), blending, smooth
    /// shading, lighting with colour material and the white material.
    virtual void setStartState() = 0;
    /// Viewport of width × height pixels (height ≥ 1) and a perspective
    /// projection of fovY degrees between nearPlane and farPlane (world units;
    /// not "near" and "far": macros in the Windows headers).
    virtual void setProjection(int width, int height, double fovY, double nearPlane,
                               double farPlane) = 0;
    /// Clears colour to colour and depth to 1.
    virtual void clear(const Color4& colour) = 0;

    /// Saves the modelview and sets it to the identity: the start of a frame's view.
    virtual void beginView() = 0;
    /// Restores the modelview saved by beginView.
    virtual void endView() = 0;
    virtual void pushMatrix() = 0;
    virtual void popMatrix() = 0;
    virtual void translate(const Vec3& by) = 0;
    /// Turns by degrees about the axis (x, y, z).
    virtual void rotate(float degrees, float x, float y, float z) = 0;
    virtual void scale(const Vec3& by) = 0;
    /// Multiplies by the column-major 4 × 4 matrix m.
    virtual void multiply(const float m[16]) = 0;
    /// Multiplies by the view from eye towards centre with up.
    virtual void lookAt(const Vec3& eye, const Vec3& centre, const Vec3& up) = 0;

    /// Two-sided lighting with ambient as the light model's ambient.
    virtual void setLightModel(const Color4& ambient) = 0;
    /// Turns light index on with light's values, placed through the modelview as it is now.
    virtual void setLight(unsigned index, const Light& light) = 0;
    /// Turns light index off.
    virtual void disableLight(unsigned index) = 0;

    virtual void enable(Feature feature) = 0;
    virtual void disable(Feature feature) = 0;
    /// Makes counter-clockwise faces the front ones again.
    virtual void setFrontFaceCounterClockwise() = 0;

    /// Points the position, normal and colour inputs at count vertex records
    /// (texture coordinates unused) for the drawTriangles that follow.
    virtual void bindLitVertices(const Vertex* vertices, std::size_t count) = 0;
    /// Draws count triangles of the bound vertices. count 0 still issues the draw.
    virtual void drawTriangles(const Triangle* triangles, std::size_t count) = 0;
    /// Draws count vertices as one connected line, with positions and colours
    /// (no normals: lit with the current normal).
    virtual void drawLineStrip(const Vertex* vertices, std::size_t count) = 0;
    /// Lets the rasteriser start on what was drawn so far; changes no picture.
    virtual void flush() = 0;

    /// A table of characters 0 … 255 over face's solids (face may be null:
    /// every character then draws nothing). Each character draws its solid
    /// and moves the modelview by its advance along +x.
    virtual FontHandle createFont(const OutlineFace* face) = 0;
    /// Gives a font's storage back.
    virtual void destroyFont(FontHandle font) = 0;
    /// Draws length characters of text in colour with font, each moving the
    /// modelview by its advance.
    virtual void drawText(FontHandle font, const char* text, std::size_t length,
                          const Color4& colour) = 0;

    /// The current colour, normal and texture coordinates (render/carried_state.h).
    virtual CarriedState carriedState() = 0;
};

/// True when this build has the device for contexts of kind: Gl1 always,
/// Gles3 where it is built with OpenGL ES 3 (not the Windows build).
bool canMakeDevice(GlContextKind kind);
/// The device for the context of kind current on this thread: render/gl1/'s
/// for Gl1, render/gles3/'s for Gles3 (null when !canMakeDevice(kind)).
std::unique_ptr<Device> makeDevice(GlContextKind kind = GlContextKind::Gl1);

/// The device that nodes draw with: the one of the window whose context is
/// current (made current with its context); noDevice() while there is none.
Device& currentDevice();
/// Makes device current (null: noDevice()).
void makeCurrent(Device* device);
/// A device that draws nothing and reads back zeros.
Device& noDevice();

}  // namespace demo
