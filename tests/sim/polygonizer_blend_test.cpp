// The surface a smooth picture extracts between two ticks: that of the samples
// and threshold lerped from those kept at the start of the tick to those it
// left, extracted beside the grid's own, which stay as the tick left them.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/frame_blend.h"
#include "base/lerp.h"
#include "sim/polygonizer.h"
#include "tests/support/grid_fill.h"
#include "tests/support/same_surface.h"

namespace demo {
namespace {

constexpr Color4 kGrey{0.5f, 0.5f, 0.5f, 1.0f};
constexpr std::uint32_t kCells = 12;
constexpr float kSize = 6.0f;

using testing::Balls;
using testing::fillBalls;

const Balls kBefore{{{-0.6f, 0.1f, 0.0f}, 0.8f}, {{0.7f, -0.2f, 0.3f}, 0.6f}};
const Balls kAfter{{{-0.4f, 0.2f, 0.1f}, 0.9f}, {{0.9f, -0.1f, 0.2f}, 0.5f}};
constexpr float kLevelBefore = 1.0f;
constexpr float kLevelAfter = 1.25f;

/// Adds a failure for the first difference between mesh, as drawn, and the
/// grid's surface: the same triangles, and the vertices they use alike.
void expectSameMesh(const MeshData& mesh, const Polygonizer& grid, const std::string& what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(mesh.triangles.size(), grid.mesh.triangles.size());
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
        const Triangle& a = mesh.triangles[i];
        const Triangle& b = grid.mesh.triangles[i];
        ASSERT_TRUE(a.a == b.a && a.b == b.b && a.c == b.c) << "triangle " << i;
        for (const std::uint32_t k : {a.a, a.b, a.c}) {
            const Vertex& va = mesh.vertices[k];
            const Vertex& vb = grid.mesh.vertices[k];
            ASSERT_TRUE(va.position == vb.position && va.normal == vb.normal &&
                        va.colour == vb.colour)
                << "vertex " << k;
        }
    }
}

/// Writes a tick's samples into grid: its threshold and values (inside = value > threshold).
using Fill = void (*)(Polygonizer& grid);

void fillBefore(Polygonizer& grid) {
    fillBalls(grid, kBefore);
}
void fillAfter(Polygonizer& grid) {
    fillBalls(grid, kAfter);
}

/// A grid holding the samples lerped by w from the fill before (at
/// levelBefore) to the fill after (at levelAfter).
void fillBetween(Polygonizer& grid, float w, Fill before = fillBefore, Fill after = fillAfter,
                 float levelBefore = kLevelBefore, float levelAfter = kLevelAfter) {
    Polygonizer first(levelBefore, kCells, kSize, kGrey);
    Polygonizer second(levelAfter, kCells, kSize, kGrey);
    before(first);
    after(second);
    grid.isoLevel = lerp(levelBefore, levelAfter, w);
    for (std::size_t i = 0; i < grid.points.size(); ++i) {
        grid.points[i].value = lerp(first.points[i].value, second.points[i].value, w);
        grid.points[i].inside = grid.points[i].value > grid.isoLevel;
    }
    grid.gridChanged();
}

/// A tilted plane, value z + x / 3 + offset: rows of points along x far from
/// it wholly inside or outside at both ticks, those near it mixed.
template <int kOffsetTenths>
void fillPlane(Polygonizer& grid) {
    for (GridPoint& p : grid.points) {
        p.value = p.position.z + p.position.x / 3.0f + static_cast<float>(kOffsetTenths) / 10.0f;
        p.inside = p.value > grid.isoLevel;
    }
}

class PolygonizerBlendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        startBlending(true);
        fillBalls(grid, kBefore);
        grid.polygonize();
        beginBlendTick();  // the tick: keeps, then moves the samples
        grid.keepSamples();
        grid.isoLevel = kLevelAfter;
        fillBalls(grid, kAfter);
        grid.gridChanged();
    }
    void TearDown() override { startBlending(false); }

    Polygonizer grid{kLevelBefore, kCells, kSize, kGrey};
};

TEST_F(PolygonizerBlendTest, ExtractsTheSurfaceOfTheSamplesBetweenTheTicks) {
    const struct {
        const char* name;
        Fill before, after;
        float levelBefore, levelAfter;
    } cases[] = {
        {"balls", fillBefore, fillAfter, kLevelBefore, kLevelAfter},
        {"a moving plane", fillPlane<0>, fillPlane<-7>, 0.0f, 0.3f},
    };
    for (const auto& c : cases) {
        Polygonizer blended(c.levelBefore, kCells, kSize, kGrey);
        c.before(blended);
        blended.polygonize();
        beginBlendTick();  // the tick: keeps, then moves the samples
        blended.keepSamples();
        blended.isoLevel = c.levelAfter;
        c.after(blended);
        blended.gridChanged();
        for (const float w : {0.0f, 0.3f, 0.5f, 0.8f, 1.0f}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(w));
            Polygonizer expected(kLevelBefore, kCells, kSize, kGrey);
            fillBetween(expected, w, c.before, c.after, c.levelBefore, c.levelAfter);
            expected.polygonize();
            ASSERT_FALSE(expected.mesh.triangles.empty());
            std::vector<std::pair<std::size_t, std::size_t>> slabs;
            blended.extractBlended(
                w, [&](std::size_t first, std::size_t count) { slabs.emplace_back(first, count); });
            expectSameMesh(blended.blendedMesh(), expected, "blended");
            // The slabs cover the triangles in order, as extract()'s do.
            std::size_t next = 0;
            for (const auto& [first, count] : slabs) {
                EXPECT_EQ(first, next);
                next = first + count;
            }
            EXPECT_EQ(next, blended.blendedMesh().triangles.size());
        }
    }
}

TEST_F(PolygonizerBlendTest, LeavesTheGridsSamplesAndSurfaceAsTheTickLeftThem) {
    Polygonizer after(kLevelAfter, kCells, kSize, kGrey);
    fillBalls(after, kAfter);
    grid.extractBlended(0.4f, nullptr);
    EXPECT_FALSE(grid.surfaceCurrent()) << "the tick's surface is still to be extracted";
    grid.polygonize();
    after.polygonize();
    testing::expectSameSurface(grid, after, "the grid after a blended extraction");
    grid.extractBlended(0.7f, nullptr);
    testing::expectSameSurface(grid, after, "its surface after another");
}

TEST_F(PolygonizerBlendTest, BlendsOnlyInThePicturesAfterTheTickThatKept) {
    {
        const PictureBlend blend(0.5f);
        EXPECT_TRUE(grid.blendsSamples());
    }
    EXPECT_FALSE(grid.blendsSamples()) << "α = 1: the tick alone";
    beginBlendTick();  // a tick that kept nothing
    const PictureBlend blend(0.5f);
    EXPECT_FALSE(grid.blendsSamples());
}

// The blend of the next picture made ahead is the one its picture would
// extract; it is made only for the samples the pictures until the next tick
// blend, and only once for one α.
TEST_F(PolygonizerBlendTest, TheNextPicturesBlendMadeAheadIsTheOneItsPictureExtracts) {
    Polygonizer expected(kLevelBefore, kCells, kSize, kGrey);
    fillBetween(expected, 0.25f);
    expected.polygonize();
    EXPECT_FALSE(grid.blendedAt(0.25f));
    grid.prepareBlended(0.25f);
    ASSERT_TRUE(grid.blendedAt(0.25f));
    EXPECT_FALSE(grid.blendedAt(0.5f));
    expectSameMesh(grid.blendedMesh(), expected, "made ahead at 0.25");
    EXPECT_EQ(grid.blendedSlabEnds().back(), grid.blendedMesh().triangles.size());

    grid.prepareBlended(1.0f);  // the tick alone: nothing to blend
    EXPECT_TRUE(grid.blendedAt(0.25f));
    cutBlend();  // the pictures after this tick show it alone
    grid.prepareBlended(0.5f);
    EXPECT_FALSE(grid.blendedAt(0.5f));
    beginBlendTick();  // a new tick, which kept nothing
    EXPECT_FALSE(grid.blendedAt(0.25f)) << "made for the samples of the tick before";
    grid.prepareBlended(0.5f);
    EXPECT_FALSE(grid.blendedAt(0.5f));
}

TEST(PolygonizerSmooth, ASteppedShowKeepsNoSamplesAndASmoothOneMakesNothingAhead) {
    Polygonizer grid(kLevelBefore, kCells, kSize, kGrey);
    fillBalls(grid, kBefore);
    startBlending(false);
    beginBlendTick();
    grid.keepSamples();
    {
        const PictureBlend blend(0.5f);
        EXPECT_FALSE(grid.blendsSamples());
    }
    startBlending(true);
    bool asked = false;
    grid.prepareAhead([&](GridPoint*) {
        asked = true;
        return 1.0f;
    });
    EXPECT_FALSE(asked);
    EXPECT_FALSE(grid.aheadReady());
    startBlending(false);
    grid.prepareAhead([&](GridPoint* next) {
        asked = true;
        testing::fillBallsInto(next, grid.pointsPerSide, kLevelBefore, kBefore);
        return kLevelBefore;
    });
    EXPECT_TRUE(asked);
    EXPECT_TRUE(grid.aheadReady());
}

}  // namespace
}  // namespace demo
