#pragma once
// The drawing device over fixed-function OpenGL 1.x with GLU: each call is
// the GL calls the show has always made, in the same order (client vertex
// arrays, display lists for text, GL's own matrices and lights). One per
// GL context; the glyph solids of each face are compiled once into it.
#include <map>
#include <memory>

#include "render/device.h"

namespace demo {

/// Compiles face's glyph solids into kGlyphCount new display lists (list
/// base + c draws the solid of character c: normals and positions only) and
/// returns base; 0 if GL has no names to give.
unsigned compileGlyphSolids(const OutlineFace& face);

class Gl1Device final : public Device {
  public:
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
    /// Base of the lists holding face's solids, compiled on first use; 0 if
    /// GL has no names to give (tried again by the next font).
    unsigned faceSolids(const OutlineFace& face);

    std::map<const OutlineFace*, unsigned> solids_;  // kept while the context lives
};

}  // namespace demo
