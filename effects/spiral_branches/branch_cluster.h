#pragma once
// A burst of tapering tubes from the origin, pointing in directions picked
// from a latitude–longitude grid around the x axis: the grid is shuffled with
// the C library's rand() and the first half is kept. Tube sizes come from a
// private fixed-seed generator, so only the directions depend on what drew
// from rand() before (the show builds its effects in running order).
#include <cstdint>
#include <memory>
#include <vector>

#include "effects/spiral_branches/branch_tube.h"
#include "render/transform_node.h"
#include "scenes/render_group.h"

namespace demo {

/// A grid direction: latitude index j (0 = +x pole, m = −x pole) and
/// longitude index k (0 .. m − 1, steps of 360 / m degrees about x).
struct DirectionPair {
    std::uint32_t latitude = 0;
    std::uint32_t longitude = 0;
    bool operator==(const DirectionPair&) const = default;
};

/// The grid for m directions per axis, unshuffled: (0, 0), (m, 0), then
/// (j, k) for j = 1 .. m − 1, k = 0 .. m − 1. Length 2 + (m − 1) × m.
std::vector<DirectionPair> branchDirections(std::uint32_t directionsPerAxis);

/// Euler angles (degrees) that turn a tube growing along +y onto the
/// direction of pair on a grid of m per axis: (phi, 0, theta).
Vec3 branchRotation(const DirectionPair& pair, std::uint32_t directionsPerAxis);

class BranchCluster : public RenderGroup {
  public:
    /// directionsPerAxis: m, at least 1; builds ⌊(2 + (m − 1) × m) / 2⌋ tubes.
    explicit BranchCluster(std::uint32_t directionsPerAxis);

    /// One tube under an identity node under the node that points it.
    struct Branch {
        Branch(float baseRadius, float tubeLength, const Vec3& rotation);
        float baseRadius;  // world units at the foot, 0.1 .. 0.7
        float tubeLength;  // world units, 4 .. 15
        BranchTube tube;
        TransformNode inner;  // identity
        TransformNode outer;  // rotation (phi, 0, theta); a member of the group
    };

    std::vector<std::unique_ptr<Branch>> branches;  // owned, in drawing order
};

}  // namespace demo
