#pragma once
// CarouselLetter: one white 3D title letter standing on a ring around an
// upright axis and circling it. Nodes, outermost first:
//   outer node (places the axis, turns the ring upright) → animator's face →
//   carousel node (turned by the carousel curve about y) →
//   letter node (2 units out from the axis, baseline along the ring) → font.
// Drawn through its nodes; the font enables and disables GL_NORMALIZE itself.
#include <string>

#include "effects/title_letter.h"
#include "render/outline_font.h"
#include "render/transform_node.h"
#include "sim/animator.h"
#include "sim/linear_curve.h"

namespace demo {

class RenderWindow;

class CarouselLetter {
  public:
    static constexpr float kRingRadius = 2.0f;       // world units from the axis
    static constexpr float kDegreesPerTick = -3.0f;  // one turn every 120 ticks

    /// letter: the character and its place on the ring at tick 0. axis: where
    /// the carousel's axis stands, world units.
    CarouselLetter(RenderWindow* window, const TitleLetter& letter, const Vec3& axis);
    CarouselLetter(const CarouselLetter&) = delete;  // the nodes point at each other
    CarouselLetter& operator=(const CarouselLetter&) = delete;

    OutlineFont font;            // "Arial", white, one character
    TransformNode letterNode;    // child: font
    LinearCurve carouselCurve;   // rotation (0, angle − 3·tick, 0), degrees
    TransformNode carouselNode;  // child: letterNode
    Animator animator;           // drives carouselNode with carouselCurve
    TransformNode outerNode;     // child: animator's Renderable face
};

}  // namespace demo
