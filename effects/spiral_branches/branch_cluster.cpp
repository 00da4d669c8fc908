/*
 * Lists the directions of a latitude–longitude grid, shuffles them and builds one tube for each
 * entry in the front half. The shuffle must come before the cut, or the low latitudes would fill
 * the cluster and the high ones be missing. Each kept pair goes through branchRotation() into the
 * outer node of a Branch; the cluster owns the Branch, and the group gets a pointer to that node.
 */
#include "effects/spiral_branches/branch_cluster.h"

#include <cassert>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "base/angles.h"
#include "sim/min_std_random.h"

namespace demo {

namespace {

constexpr Color4 kBranchColour{0.1f, 0.1f, 0.3f, 1.0f};
constexpr std::uint32_t kSweepTicks = 30;
constexpr std::uint32_t kSegmentCount = 8;
constexpr Vec3 kZero{0.0f, 0.0f, 0.0f};
constexpr Vec3 kOne{1.0f, 1.0f, 1.0f};

/// Foot radii span 0.7 − 0.1, the difference of the single-precision bounds
/// taken in double: 0.5999999865889549.
constexpr double kRadiusSpan = static_cast<double>(0.7f) - static_cast<double>(0.1f);

/// Swaps entry i with entry rand() mod (i + 1), for i = 1 .. size − 1.
void shuffleWithRand(std::vector<DirectionPair>& list) {
    for (std::size_t i = 1; i < list.size(); ++i) {
        const auto j = static_cast<std::size_t>(std::rand()) % (i + 1);
        std::swap(list[i], list[j]);
    }
}

}  // namespace

std::vector<DirectionPair> branchDirections(std::uint32_t m) {
    assert(m >= 1 && "BranchCluster: directionsPerAxis must be at least 1");
    std::vector<DirectionPair> list;
    list.reserve(2 + static_cast<std::size_t>(m - 1) * m);
    // At a pole all longitudes give the same direction, so each pole is listed once; m = 12 makes
    // 2 + 11 × 12 = 134 entries.
    list.push_back({0, 0});
    list.push_back({m, 0});
    for (std::uint32_t j = 1; j < m; ++j)
        for (std::uint32_t k = 0; k < m; ++k) list.push_back({j, k});
    return list;
}

Vec3 branchRotation(const DirectionPair& pair, std::uint32_t m) {
    // acos of the latitude's x coordinate, in double, turned into degrees.
    const double latitude = std::acos(2.0 * pair.latitude / m - 1.0);
    // The added 90 degrees allow for tubes growing along +y: latitude 0 gives acos(−1) = 180, so
    // theta = 270 turns +y onto +x.
    const auto theta = static_cast<float>(latitude * kDegreesPerRadian + 90.0);
    const float phi = static_cast<float>(pair.longitude) * 360.0f / static_cast<float>(m);
    return {phi, 0.0f, theta};
}

BranchCluster::Branch::Branch(float baseRadius, float tubeLength, const Vec3& rotation)
    : baseRadius(baseRadius),
      tubeLength(tubeLength),
      tube(baseRadius, tubeLength, kBranchColour, kSweepTicks, kSegmentCount),
      inner(&tube, kZero, kZero, kOne),
      outer(&inner, kZero, rotation, kOne) {}

BranchCluster::BranchCluster(std::uint32_t m) {
    MinStdRandom random;
    random.seed(123456789);

    std::vector<DirectionPair> directions = branchDirections(m);
    shuffleWithRand(directions);

    const std::size_t count = directions.size() / 2;
    branches.reserve(count);
    members.reserve(count);
    for (std::size_t b = 0; b < count; ++b) {
        // Both sizes are worked out in double and stored as floats.
        const auto tubeLength = static_cast<float>(4.0 + 11.0 * random.next());
        const auto baseRadius = static_cast<float>(0.1 + kRadiusSpan * random.next());
        // inner and outer hold addresses inside their own Branch, so each Branch lives on the
        // heap, where growth of the vector can't move it.
        branches.push_back(
            std::make_unique<Branch>(baseRadius, tubeLength, branchRotation(directions[b], m)));
        add(&branches.back()->outer);
    }
}

}  // namespace demo
