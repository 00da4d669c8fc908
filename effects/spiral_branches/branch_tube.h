#pragma once
// One branch of the cluster: a tube that rises along +y from the origin,
// wandering up to 1/3 unit sideways, and tapers from baseRadius at its foot to
// baseRadius / n at its tip. Its centre line is a chain of cubic Hermite
// segments; each ring is spanned by two axes perpendicular to the centre
// line's tangent, oriented by a fixed reference point. Open at both ends.
#include <cstdint>
#include <vector>

#include "base/color4.h"
#include "base/vec3.h"
#include "render/mesh.h"

namespace demo {

class BranchTube : public Mesh {
  public:
    /// Point every tube orients its rings by (world units, tube space).
    static constexpr Vec3 kFrameReference{4.0f, 0.0f, 0.0f};

    /// One ring's place on the centre line.
    struct RingFrame {
        Vec3 centre;   // tube space, world units
        Vec3 tangent;  // derivative per segment (y component is 1 at segment ends), not unit
    };

    /// baseRadius: world units at the foot. tubeLength: height of the last
    /// segment end. sweepTicks / segmentCount + 1 samples per segment (ticks of
    /// the centre line). segmentCount: at least 1. n = segmentCount ×
    /// samples per segment rings of n vertices each.
    BranchTube(float baseRadius, float tubeLength, const Color4& colour, std::uint32_t sweepTicks,
               std::uint32_t segmentCount);

    /// Samples per segment of the centre line for these arguments.
    static std::uint32_t segmentTicks(std::uint32_t sweepTicks, std::uint32_t segmentCount) {
        return sweepTicks / segmentCount + 1;
    }

    /// The n ring frames, foot first. Every tube of a run wanders the same way
    /// sideways (fresh generator, fixed seed); tubeLength only stretches y.
    static std::vector<RingFrame> centreLine(float tubeLength, std::uint32_t sweepTicks,
                                             std::uint32_t segmentCount);
};

}  // namespace demo
