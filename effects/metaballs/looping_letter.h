#pragma once
// One blue letter of the Metaballs title: it spins while it flies a closed
// random loop of three 40-tick segments out of its home in the row and back,
// every 120 ticks. The loop is drawn from a generator seeded by the letter
// itself, so equal letters fly the same loop.
#include "effects/metaballs/closed_path.h"
#include "render/outline_font.h"
#include "render/transform_node.h"
#include "sim/animator.h"
#include "sim/linear_curve.h"

namespace demo {

class RenderWindow;

class LoopingLetter {
  public:
    /// home: its place in the row (world units). text: one character.
    LoopingLetter(RenderWindow* window, const Vec3& home, const char* text);
    LoopingLetter(const LoopingLetter&) = delete;  // the nodes point at each other
    LoopingLetter& operator=(const LoopingLetter&) = delete;

    ClosedPath loop;     // through home and two far points, 120 ticks a lap
    LinearCurve spin;    // (0.05, 9, 4.5) degrees per tick about x, y, z
    OutlineFont font;    // the character in blue
    TransformNode node;  // the font at half size
    Animator animator;   // moves node along loop and turns it by spin
};

}  // namespace demo
