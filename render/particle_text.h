#pragma once
// Solid text placed by four moving points instead of a node: it runs from B
// towards A, stands up from C towards A, is extruded along A − D (doubled),
// and sits between A and B, 0.66 of the way from A towards C and 0.45 of the
// way from D towards A. The frame follows the corners every frame, stretching
// and shearing with them; a smooth picture (base/frame_blend.h) places it by
// the corners blended between the last two ticks. render() pushes and pops
// the modelview matrix.
#include <array>

#include "base/frame_blend.h"
#include "base/vec3.h"
#include "render/outline_font.h"

namespace demo {

/// Where the text's local axes lie: unit x and y axes (not necessarily
/// orthogonal), a z axis of length 2, and the origin, in the corners' space.
struct TextFrame {
    Vec3 xAxis, yAxis, zAxis;
    Vec3 origin;
    /// Column-major 4 × 4 matrix with columns (x, 0), (y, 0), (z, 0), (0, 0, 0, 1).
    std::array<float, 16> matrix() const;
};

/// The frame of the corners a, b, c, d (see above).
TextFrame textFrame(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d);

class ParticleText : public OutlineFont {
  public:
    using OutlineFont::OutlineFont;

    /// Draws the text in the frame of the four corners, read afresh each time
    /// (each lerped from its kept place where a picture blends).
    void render() override;
    /// Keeps where the corners are, in a smooth show: the owner calls it at
    /// the start of each tick that moves them. Nothing before they are placed.
    void keepCorners();

    std::array<const Vec3*, 4> corners{};  // A, B, C, D; set by the owner, not owned

  private:
    Kept<std::array<Vec3, 4>> keptCorners;  // at the start of the last tick
};

}  // namespace demo
