#pragma once
// One hanging sign of the credits: a soft box carrying a line of white 3D
// text, hung by four ropes from one anchor at the four corners of its +z
// face. It drops until the ropes catch it and swings; on its own timeline the
// ropes let go of the corners one after another, the slab tips and falls, and
// at last the ropes let go of the anchor and fall too.
// Draws ropes, box and text; the text sets and resets its own GL state.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/color4.h"
#include "base/renderable.h"
#include "base/tickable.h"
#include "base/vec3.h"
#include "effects/credits/rope.h"
#include "effects/credits/soft_box.h"
#include "render/particle_text.h"
#include "sim/distance_constraint.h"
#include "sim/pin_constraint.h"

namespace demo {

class RenderWindow;

/// A point of the slab's timeline: at this many slab ticks the last
/// `constraints` entries of the box's list are dropped (from the next tick on).
struct SlabRelease {
    std::uint32_t slabTick;
    std::uint32_t constraints;
};

/// Corner ties go from the last rope to the first, then the four pins at once.
inline constexpr std::array<SlabRelease, 5> kSlabReleases = {{
    {200, 1},  // tie of rope 3 (corner 5)
    {225, 1},  // tie of rope 2 (corner 4)
    {245, 1},  // tie of rope 1 (corner 1)
    {285, 1},  // tie of rope 0 (corner 0): the slab falls freely
    {335, 4},  // the four pins: the ropes fall as well
}};

class CreditSlab : public Renderable, public Tickable {
  public:
    static constexpr std::size_t kRopeCount = 4;
    /// The box corners the ropes hold, rope r at kRopeCorners[r]: the +z face.
    static constexpr std::array<std::uint32_t, kRopeCount> kRopeCorners = {0, 1, 4, 5};

    /// anchor: where all four ropes hang from; centre, extent: the box's start
    /// (world units, extent = width, height, depth); ropeLength: of each rope.
    CreditSlab(RenderWindow* window, const Vec3& anchor, const Vec3& centre, const Vec3& extent,
               float ropeLength, const Color4& boxColour, const Color4& textColour,
               const char* text);
    CreditSlab(const CreditSlab&) = delete;
    CreditSlab& operator=(const CreditSlab&) = delete;

    /// Keeps what it draws (ropes, text corners, box), steps the ropes, then
    /// the box (whose constraint passes hold the pins and ties), then applies
    /// the release timeline.
    void tick() override;
    /// Ropes, box, text.
    void render() override;

    SoftBox box;
    ParticleText label;  // corners: box vertices 0, 1, 3, 4
    std::array<std::unique_ptr<Rope>, kRopeCount> ropes;
    std::uint32_t slabTicks = 0;  // ticks received

  private:
    std::vector<PinConstraint> pins;       // rope r's first vertex on the anchor
    std::vector<DistanceConstraint> ties;  // rope r's last vertex on its corner
};

}  // namespace demo
