#pragma once
// The drawing device over OpenGL ES 3.0 (WebGL 2), or OpenGL 3.3 core where
// the driver offers no ES: no fixed function, so the device keeps what GL 1.x
// keeps for the show and draws with programs of its own (lighting_shader.h),
// one per variant of the lighting state (shader_variant.h), as the driver
// compiles one per fixed-function state:
// - matrices: its own projection and modelview stacks (matrix_stack.h) with
//   GL 1.x's and GLU's float arithmetic (matrix4.h), the matrix mode
//   included: setProjection leaves transforms on the projection until
//   beginView, as Gl1Device does;
// - lighting: GL 1.x's light and light-model values (light_state.h), lights
//   placed through the modelview when set, evaluated per vertex;
// - vertices: copied into buffers at each draw (stream_buffers.h);
// - text: per face one vertex and one index buffer of the glyph solids, per
//   character its range and advance (glyph_buffers.h); drawText draws each
//   character's range and moves the modelview by its advance;
// - the current colour, normal and texture coordinates as GL 1.x leaves
//   them: Mesa's array draws leave them alone, text sets the colour and its
//   last vertex's normal, nothing sets the texture coordinates.
//
// What differs from OpenGL 1.x:
// - Lines are one pixel wide: WebGL 2 draws no wider lines, and the device
//   never widens them. With demo-capture --aa N, OpenGL 1.x draws the
//   supersampled lines √N pixels wide, so they keep their weight after the
//   averaging; here they come out 1/√N as heavy (thin, faint lines).
// - The lighting is the same equation, in the shader's float arithmetic
//   rather than the driver's fixed-function program: a colour may round to
//   the next level, and a triangle's edge pixels may fall the other way where
//   a position rounds differently.
// - The programs are compiled when a lighting state is first drawn (a few
//   per show), not once at start-up.
// - The back colour of two-sided lighting is computed only while back faces
//   are not culled: culled, it reaches no pixel.
// - A draw's vertex count (bindLitVertices) bounds nothing: a draw reads the
//   vertices its indices name, as GL 1.x reads client arrays.
// - Its GL objects (program, buffers, vertex arrays) go with the context; the
//   device frees none of them itself.
// One per context, made current with it.
#include <cstdint>
#include <map>
#include <memory>

#include "render/device.h"
#include "render/gles3/glyph_buffers.h"
#include "render/gles3/light_state.h"
#include "render/gles3/lighting_program.h"
#include "render/gles3/matrix_stack.h"
#include "render/gles3/stream_buffers.h"

namespace demo {

class Gles3Device final : public Device {
  public:
    /// Compiles the unlit program in the current context; says on standard
    /// error if it cannot (a driver fault: the device then draws nothing).
    Gles3Device();
    ~Gles3Device() override;

    void setStartState() override;
    void setProjection(int width, int height, double fovY, double nearPlane,
                       double farPlane) override;
    void clear(const Color4& colour) override;

    void beginView() override;
    void endView() override;
    void pushMatrix() override;
    void popMatrix() override;
    void translate(const Vec3& by) override;
    void rotate(float degrees, float x, float y, float z) override;
    void scale(const Vec3& by) override;
    void multiply(const float m[16]) override;
    void lookAt(const Vec3& eye, const Vec3& centre, const Vec3& up) override;

    void setLightModel(const Color4& ambient) override;
    void setLight(unsigned index, const Light& light) override;
    void disableLight(unsigned index) override;

    void enable(Feature feature) override;
    void disable(Feature feature) override;
    void setFrontFaceCounterClockwise() override;

    void bindLitVertices(const Vertex* vertices, std::size_t count) override;
    void drawTriangles(const Triangle* triangles, std::size_t count) override;
    void drawLineStrip(const Vertex* vertices, std::size_t count) override;
    void flush() override;

    FontHandle createFont(const OutlineFace* face) override;
    void destroyFont(FontHandle font) override;
    void drawText(FontHandle font, const char* text, std::size_t length,
                  const Color4& colour) override;

    CarriedState carriedState() override;

  private:
    /// The stack transforms go to: the projection's after setProjection, else the modelview's.
    MatrixStack& selected() { return projectionSelected ? projection : modelview; }
    /// A transform changed the selected stack's top.
    void transformed() { ++transformsVersion; }
    struct Program;
    /// The program of variant, compiled on first use; null if it cannot be.
    Program* programFor(const ShaderVariant& variant);
    /// Sets a feature's switch; GL's for the depth test.
    void setFeature(Feature feature, bool on);
    /// Brings the program's uniforms up to date for a draw; false without a program.
    bool prepareDraw();

    /// A program and the versions of the values it was last given.
    struct Program {
        std::unique_ptr<LightingProgram> program;
        std::uint64_t transforms = 0, lighting = 0, switches = 0;
    };
    std::map<std::uint64_t, Program> programs;  // by ShaderVariant::key
    std::unique_ptr<StreamBuffers> streams;     // made once a program compiles
    MatrixStack projection;
    MatrixStack modelview;
    bool projectionSelected = false;  // GL starts in modelview mode
    LightingState lighting;
    ShadingSwitches switches;  // GL starts with lighting and the normal switches off
    bool cullingBackFaces = false;
    // Versions of the values programs take as uniforms: bumped at each change.
    std::uint64_t transformsVersion = 1;
    std::uint64_t lightingVersion = 1;
    std::uint64_t switchesVersion = 1;

    const Vertex* boundVertices = nullptr;  // the last bind's, or the last line strip's
    bool boundNormals = false;              // false after a line strip, as GL 1.x's arrays
    CarriedState current{{1, 1, 1, 1}, {0, 0, 1}, {0, 0, 0, 1}};  // GL's start values

    std::map<const OutlineFace*, std::unique_ptr<GlyphBuffers>> faces;  // while the context lives
    std::map<std::uint32_t, const GlyphBuffers*> fonts;  // null: a font without glyphs
    std::uint32_t nextFont = 1;
};

}  // namespace demo
