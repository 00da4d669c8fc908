// The cluster's grid of directions and the tubes it builds along them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/spiral_branches/branch_cluster.h"
#include "sim/min_std_random.h"

namespace demo {
namespace {

// Where a tube growing along +y points under an outer node of rotation r.
Vec3 pointing(const Vec3& r) {
    const double theta = r.z * std::numbers::pi / 180.0;
    const double phi = r.x * std::numbers::pi / 180.0;
    return {static_cast<float>(-std::sin(theta)),
            static_cast<float>(std::cos(theta) * std::cos(phi)),
            static_cast<float>(std::cos(theta) * std::sin(phi))};
}

TEST(EffectBranchDirectionsTest, ListsBothPolesOnceAndNoPairTwice) {
    for (std::uint32_t m : {1u, 2u, 12u}) {
        const std::vector<DirectionPair> list = branchDirections(m);
        ASSERT_EQ(list.size(), 2 + (m - 1) * m) << "m " << m;
        EXPECT_EQ(list[0], (DirectionPair{0, 0}));
        EXPECT_EQ(list[1], (DirectionPair{m, 0}));
        for (std::size_t a = 0; a < list.size(); ++a) {
            EXPECT_LE(list[a].latitude, m);
            EXPECT_LT(list[a].longitude, m);
            for (std::size_t b = a + 1; b < list.size(); ++b)
                ASSERT_FALSE(list[a] == list[b]) << "m " << m << ": entries " << a << ", " << b;
        }
        const auto poles = std::count_if(list.begin(), list.end(), [m](const DirectionPair& p) {
            return p.latitude == 0 || p.latitude == m;
        });
        EXPECT_EQ(poles, 2) << "m " << m;
    }
    EXPECT_EQ(branchDirections(1), (std::vector<DirectionPair>{{0, 0}, {1, 0}}));
}

TEST(EffectBranchDirectionsTest, LatitudesAreEvenlySpacedAlongXAndLongitudesTurnAboutIt) {
    struct Case {
        DirectionPair pair;
        Vec3 direction;
    };
    const float h = std::sqrt(0.75f);  // distance from the x axis at x = ±0.5
    const Case cases[] = {
        {{0, 0}, {1, 0, 0}},      // pole +x
        {{12, 0}, {-1, 0, 0}},    // pole −x
        {{6, 0}, {0, -1, 0}},     // equator, longitude 0
        {{6, 3}, {0, 0, -1}},     // equator, 90° about x
        {{3, 6}, {0.5f, h, 0}},   // x = 1 − 2·3/12, 180° about x
        {{9, 9}, {-0.5f, 0, h}},  // x = 1 − 2·9/12, 270° about x
    };
    for (const Case& c : cases) {
        const Vec3 d = pointing(branchRotation(c.pair, 12));
        EXPECT_NEAR(d.x, c.direction.x, 1e-5f) << c.pair.latitude << ", " << c.pair.longitude;
        EXPECT_NEAR(d.y, c.direction.y, 1e-5f) << c.pair.latitude << ", " << c.pair.longitude;
        EXPECT_NEAR(d.z, c.direction.z, 1e-5f) << c.pair.latitude << ", " << c.pair.longitude;
    }
}

TEST(EffectBranchClusterTest, OneDirectionPerAxisBuildsOneBranchAlongX) {
    const BranchCluster cluster(1);
    ASSERT_EQ(cluster.branches.size(), 1u);
    ASSERT_EQ(cluster.members.size(), 1u);
    EXPECT_EQ(cluster.members[0], &cluster.branches[0]->outer);
    const Vec3 d = pointing(cluster.branches[0]->outer.rotation);
    EXPECT_NEAR(std::abs(d.x), 1.0f, 1e-6f);
}

class EffectBranchClusterOfTwelveTest : public ::testing::Test {
  protected:
    BranchCluster cluster{12};
};

TEST_F(EffectBranchClusterOfTwelveTest, BuildsSixtySevenTaperingTubesInDistinctGridDirections) {
    ASSERT_EQ(cluster.branches.size(), 67u);
    ASSERT_EQ(cluster.members.size(), 67u);
    std::vector<Vec3> directions;
    for (std::size_t b = 0; b < cluster.branches.size(); ++b) {
        const BranchCluster::Branch& branch = *cluster.branches[b];
        EXPECT_EQ(cluster.members[b], &branch.outer);
        EXPECT_EQ(branch.outer.child, &branch.inner);
        EXPECT_EQ(branch.inner.child, &branch.tube);
        EXPECT_EQ(branch.inner.rotation, (Vec3{0, 0, 0}));
        EXPECT_EQ(branch.outer.translation, (Vec3{0, 0, 0}));
        EXPECT_EQ(branch.tube.vertices.size(), 1024u);
        EXPECT_EQ(branch.tube.triangles.size(), 1984u);
        EXPECT_EQ(branch.tube.vertices[0].colour, (Color4{0.1f, 0.1f, 0.3f, 1.0f}));

        // Latitude ring: x = 1 − 2j/12 for a whole j.
        const Vec3 d = pointing(branch.outer.rotation);
        const float j = (1.0f - d.x) * 6.0f;
        EXPECT_NEAR(j, std::round(j), 1e-4f) << "branch " << b;
        for (const Vec3& other : directions)
            EXPECT_GT(lengthSquared(d - other), 1e-4f) << "branch " << b << " repeats a direction";
        directions.push_back(d);

        // Foot radius in (0.1, 0.7); the tip lies between 4 and 15 units up.
        const float foot = std::sqrt(lengthSquared(branch.tube.vertices[0].position));
        EXPECT_GT(foot, 0.0998f);
        EXPECT_LT(foot, 0.7015f);
        const float top = branch.tube.vertices.back().position.y;
        EXPECT_GT(top, 4.0f * 0.85f);
        EXPECT_LT(top, 15.0f);
    }
}

// Two draws of the private generator per branch, in order: length 4 + 11 r1
// and foot radius 0.1 + 0.5999999865889549 r2, each in double and stored as a
// float. The factor is 0.7 − 0.1 of the single-precision bounds taken in
// double; the same difference taken in float rounds some radii differently.
TEST_F(EffectBranchClusterOfTwelveTest, SizesComeFromTwoDrawsPerBranchWorkedOutInDouble) {
    MinStdRandom random;
    random.seed(123456789);
    int floatSpanDiffers = 0;
    for (std::size_t b = 0; b < cluster.branches.size(); ++b) {
        const BranchCluster::Branch& branch = *cluster.branches[b];
        const double r1 = random.next();
        const double r2 = random.next();
        const auto radius = static_cast<float>(0.1 + 0.5999999865889549 * r2);
        EXPECT_EQ(branch.tubeLength, static_cast<float>(4.0 + 11.0 * r1)) << "branch " << b;
        EXPECT_EQ(branch.baseRadius, radius) << "branch " << b;
        if (static_cast<float>(0.1 + static_cast<double>(0.7f - 0.1f) * r2) != radius)
            ++floatSpanDiffers;

        // The tube is built with these sizes.
        const BranchTube same(branch.baseRadius, branch.tubeLength, Color4{}, 30, 8);
        EXPECT_EQ(branch.tube.vertices[1].position, same.vertices[1].position) << "branch " << b;
        EXPECT_EQ(branch.tube.vertices.back().position, same.vertices.back().position)
            << "branch " << b;
    }
    EXPECT_GT(floatSpanDiffers, 0);
}

// The private generator is reseeded, rand() is not.
TEST_F(EffectBranchClusterOfTwelveTest, ASecondClusterHasTheSameTubesInOtherDirections) {
    const BranchCluster second(12);
    ASSERT_EQ(second.branches.size(), cluster.branches.size());
    int sameDirections = 0;
    for (std::size_t b = 0; b < cluster.branches.size(); ++b) {
        const auto& mine = cluster.branches[b]->tube.vertices;
        const auto& theirs = second.branches[b]->tube.vertices;
        EXPECT_EQ(mine.back().position, theirs.back().position) << "branch " << b;
        EXPECT_EQ(mine[0].position, theirs[0].position) << "branch " << b;
        if (cluster.branches[b]->outer.rotation == second.branches[b]->outer.rotation)
            ++sameDirections;
    }
    EXPECT_LT(sameDirections, 67);
}

}  // namespace
}  // namespace demo
