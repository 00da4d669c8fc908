// Grid construction and surface extraction of the Polygonizer, without GL.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/frame_sections.h"
#include "sim/marching_cubes_table.h"
#include "sim/mesh_normals.h"
#include "sim/min_std_random.h"
#include "sim/polygonizer.h"
#include "tests/support/grid_fill.h"
#include "tests/support/same_surface.h"

namespace demo {
namespace {

constexpr Color4 grey{0.5f, 0.5f, 0.5f, 1.0f};

using testing::Balls;
using testing::fillBalls;
using testing::fillBallsInto;
using testing::fillRandom;

void setAll(Polygonizer& grid, float value) {
    for (GridPoint& p : grid.points) {
        p.value = value;
        p.inside = value > grid.isoLevel;
    }
}

// Distinct vertex indices used by the mesh's triangles.
std::set<std::uint32_t> usedVertices(const MeshData& mesh) {
    std::set<std::uint32_t> used;
    for (const Triangle& t : mesh.triangles) used.insert({t.a, t.b, t.c});
    return used;
}

TEST(PolygonizerGrid, SizesFollowTheCellCount) {
    for (std::uint32_t n : {1u, 2u, 5u}) {
        Polygonizer grid(1.0f, n, 6.0f, grey);
        const std::size_t c = n + 1;
        EXPECT_EQ(grid.pointsPerSide, c);
        EXPECT_EQ(grid.points.size(), c * c * c);
        EXPECT_EQ(grid.edges.size(), 3 * n * c * c);
        EXPECT_EQ(grid.mesh.vertices.size(), 3 * n * c * c);
        EXPECT_EQ(grid.cells.size(), std::size_t{n} * n * n);
        EXPECT_TRUE(grid.mesh.triangles.empty());
    }
}

TEST(PolygonizerGrid, PointsSpanTheCubeAndCarryTheColour) {
    Polygonizer grid(1.0f, 4, 6.0f, grey);
    EXPECT_EQ(grid.pointAt(0, 0, 0).position, (Vec3{-3, -3, -3}));
    EXPECT_EQ(grid.pointAt(4, 4, 4).position, (Vec3{3, 3, 3}));
    EXPECT_EQ(grid.pointAt(1, 2, 3).position, (Vec3{-1.5f, 0, 1.5f}));
    for (const GridPoint& p : grid.points) {
        EXPECT_EQ(p.colour, grey);
        EXPECT_EQ(p.value, 0.0f);
        EXPECT_FALSE(p.inside);
    }
    for (const Vertex& v : grid.mesh.vertices) EXPECT_EQ(v.colour, grey);
}

TEST(PolygonizerGrid, EdgesAreNumberedInCreationOrderAndOwnTheirVertex) {
    // n = 1: per point (z outermost, x innermost) its +x, +y, +z edges.
    Polygonizer grid(1.0f, 1, 2.0f, grey);
    struct Case {
        std::uint32_t edge;
        std::uint32_t a[3];
        std::uint32_t b[3];
    };
    const Case cases[] = {
        {0, {0, 0, 0}, {1, 0, 0}}, {1, {0, 0, 0}, {0, 1, 0}},  {2, {0, 0, 0}, {0, 0, 1}},
        {3, {1, 0, 0}, {1, 1, 0}}, {4, {1, 0, 0}, {1, 0, 1}},  {5, {0, 1, 0}, {1, 1, 0}},
        {6, {0, 1, 0}, {0, 1, 1}}, {7, {1, 1, 0}, {1, 1, 1}},  {8, {0, 0, 1}, {1, 0, 1}},
        {9, {0, 0, 1}, {0, 1, 1}}, {10, {1, 0, 1}, {1, 1, 1}}, {11, {0, 1, 1}, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const GridEdge& e = grid.edges[c.edge];
        EXPECT_EQ(e.a, &grid.pointAt(c.a[0], c.a[1], c.a[2])) << "edge " << c.edge;
        EXPECT_EQ(e.b, &grid.pointAt(c.b[0], c.b[1], c.b[2])) << "edge " << c.edge;
        EXPECT_EQ(e.vertexIndex, c.edge);
        EXPECT_EQ(e.vertex, &grid.mesh.vertices[c.edge]);
    }
}

TEST(PolygonizerGrid, CellsWireCornersAndEdgesByTheCubeNumbering) {
    const std::uint32_t n = 3;
    Polygonizer grid(1.0f, n, 6.0f, grey);
    std::size_t i = 0;
    for (std::uint32_t z = 0; z < n; ++z) {
        for (std::uint32_t y = 0; y < n; ++y) {
            for (std::uint32_t x = 0; x < n; ++x) {
                const GridCell& cell = grid.cells[i++];
                for (std::uint32_t k = 0; k < 8; ++k) {
                    const std::uint32_t* o = cellCornerOffsets[k];
                    EXPECT_EQ(cell.corners[k], &grid.pointAt(x + o[0], y + o[1], z + o[2]));
                }
                for (std::uint32_t e = 0; e < 12; ++e) {
                    EXPECT_EQ(cell.edges[e]->a, cell.corners[cellEdgeCorners[e][0]])
                        << "edge " << e;
                    EXPECT_EQ(cell.edges[e]->b, cell.corners[cellEdgeCorners[e][1]])
                        << "edge " << e;
                }
            }
        }
    }
}

TEST(Polygonizer, UniformFieldsDrawNothing) {
    Polygonizer grid(1.0f, 4, 6.0f, grey);
    for (float value : {0.0f, 5.0f}) {  // all outside, then all inside
        setAll(grid, value);
        grid.polygonize();
        EXPECT_TRUE(grid.mesh.triangles.empty()) << "value " << value;
    }
}

TEST(Polygonizer, SingleInsidePointGivesEightTrianglesAroundSixSharedVertices) {
    // n = 2, size 2: the middle point sits at the origin, its neighbours one unit away.
    Polygonizer grid(1.0f, 2, 2.0f, grey);
    GridPoint& middle = grid.pointAt(1, 1, 1);
    middle.value = 2.0f;
    middle.inside = true;
    grid.polygonize();

    ASSERT_EQ(grid.mesh.triangles.size(), 8u);
    const std::set<std::uint32_t> used = usedVertices(grid.mesh);
    ASSERT_EQ(used.size(), 6u);
    for (std::uint32_t index : used) {
        const Vertex& v = grid.mesh.vertices[index];
        // g = (1 − 0) / (2 − 0): half way along each of the six edges.
        EXPECT_NEAR(std::sqrt(lengthSquared(v.position)), 0.5f, 1e-6f);
        EXPECT_GT(dot(v.normal, v.position), 0.49f) << "normal points away from the point";
        EXPECT_NEAR(lengthSquared(v.normal), 1.0f, 0.004f);
    }
    // One triangle per cell around the point, each wound to face outwards.
    std::set<std::tuple<bool, bool, bool>> octants;
    for (const Triangle& t : grid.mesh.triangles) {
        const Vec3 p0 = grid.mesh.vertices[t.a].position;
        const Vec3 p1 = grid.mesh.vertices[t.b].position;
        const Vec3 p2 = grid.mesh.vertices[t.c].position;
        const Vec3 centroid = (p0 + p1 + p2) * (1.0f / 3.0f);
        EXPECT_GT(dot(cross(p1 - p0, p2 - p0), centroid), 0.0f);
        octants.insert({centroid.x > 0, centroid.y > 0, centroid.z > 0});
    }
    EXPECT_EQ(octants.size(), 8u);
}

TEST(Polygonizer, VertexSitsWhereTheValuesCrossTheLevel) {
    // Edge 0 of the single cell runs from corner 0 (a) to corner 1 (b), along +x.
    struct Case {
        float a, b;  // values; a inside, b outside
        float g;     // expected share of the way back from b towards a
    };
    const Case cases[] = {
        {3.0f, 0.0f, 1.0f / 3.0f},
        {2.0f, 1.0f, 0.0f},  // b exactly at the level counts as outside: vertex on b
        {1.5f, -1.0f, 0.8f},
    };
    for (const Case& c : cases) {
        Polygonizer grid(1.0f, 1, 2.0f, grey);
        GridEdge& edge = grid.edges[0];
        edge.a->value = c.a;
        edge.a->inside = true;
        edge.a->colour = Color4{1, 0, 0, 1};
        edge.b->value = c.b;
        edge.b->colour = Color4{0, 0, 1, 0};
        grid.polygonize();
        ASSERT_EQ(grid.mesh.triangles.size(), 1u);
        const Vertex& v = grid.mesh.vertices[0];
        EXPECT_NEAR(v.position.x, 1.0f - 2.0f * c.g, 1e-6f) << "a " << c.a;
        EXPECT_EQ(v.position.y, -1.0f);
        EXPECT_EQ(v.position.z, -1.0f);
        EXPECT_NEAR(v.colour.r, c.g, 1e-6f);
        EXPECT_NEAR(v.colour.b, 1.0f - c.g, 1e-6f);
        EXPECT_NEAR(v.colour.a, c.g, 1e-6f);
    }
}

// Random inside flags reach most of the 256 cases: each cell adds the
// triangles of the case its corners form, in cell order. Rows of up to 64
// points are read as one mask word; 65 and 66 points need a second word, with
// cells on both sides of the seam.
TEST(Polygonizer, EveryCellAddsTheTrianglesOfItsCase) {
    for (std::uint32_t n : {7u, 63u, 64u, 65u}) {
        SCOPED_TRACE(n);
        Polygonizer grid(1.0f, n, 6.0f, grey);
        fillRandom(grid, 123456789);
        grid.polygonize();

        std::vector<Triangle> expected;
        std::set<std::uint32_t> cases;
        for (const GridCell& cell : grid.cells) {
            std::uint32_t r = 0;
            for (std::uint32_t k = 0; k < 8; ++k) r |= (cell.corners[k]->inside ? 1u : 0u) << k;
            cases.insert(r);
            for (const std::int32_t* t = marchingCubesCases[r] + 1; *t != -1; t += 3) {
                expected.push_back({cell.edges[t[2]]->vertexIndex, cell.edges[t[1]]->vertexIndex,
                                    cell.edges[t[0]]->vertexIndex});
            }
        }
        EXPECT_GT(cases.size(), 150u);
        ASSERT_EQ(grid.mesh.triangles.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(grid.mesh.triangles[i].a, expected[i].a) << i;
            ASSERT_EQ(grid.mesh.triangles[i].b, expected[i].b) << i;
            ASSERT_EQ(grid.mesh.triangles[i].c, expected[i].c) << i;
        }
        // Every vertex of a crossed edge sits half way along it.
        for (const Triangle& t : grid.mesh.triangles) {
            for (std::uint32_t index : {t.a, t.b, t.c}) {
                const GridEdge& e = grid.edges[index];
                const Vec3 middle = (e.a->position + e.b->position) * 0.5f;
                ASSERT_NEAR(grid.mesh.vertices[index].position.x, middle.x, 1e-5f);
                ASSERT_NEAR(grid.mesh.vertices[index].position.y, middle.y, 1e-5f);
                ASSERT_NEAR(grid.mesh.vertices[index].position.z, middle.z, 1e-5f);
            }
        }
    }
}

// The slabs of an extraction cover the triangle list in order, each of at
// least kSlabTriangles but the last; a surface of no triangles is one empty
// slab (one draw of 0 indices).
TEST(Polygonizer, SlabsCoverTheTrianglesInOrder) {
    struct Case {
        const char* name;
        std::uint32_t n;
        bool random;  // else nothing inside
    };
    const Case cases[] = {{"many slabs", 24, true}, {"one slab", 4, true}, {"empty", 8, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Polygonizer grid(1.0f, c.n, 6.0f, grey);
        if (c.random) fillRandom(grid, 42);
        grid.polygonize();
        const std::vector<std::size_t>& ends = grid.slabEnds();
        ASSERT_FALSE(ends.empty());
        EXPECT_EQ(ends.back(), grid.mesh.triangles.size());
        for (std::size_t i = 0; i + 1 < ends.size(); ++i)
            EXPECT_GE(ends[i] - (i == 0 ? 0 : ends[i - 1]), Polygonizer::kSlabTriangles) << i;
        if (std::string(c.name) == "many slabs") {
            EXPECT_GT(ends.size(), 10u);
        }
        if (!c.random) {
            EXPECT_EQ(ends, std::vector<std::size_t>{0});
        }
    }
}

// The surface of two merging balls: every crossed edge gets one vertex on the
// edge, and every side of every triangle is shared with exactly one other
// triangle walked the other way, so the surface is welded, closed and
// consistently wound.
TEST(Polygonizer, BlobSurfaceIsWeldedAndClosed) {
    Polygonizer grid(1.0f, 12, 6.0f, grey);
    fillBalls(grid, {{{-0.6f, 0.1f, 0.0f}, 0.8f}, {{0.7f, -0.2f, 0.3f}, 0.6f}});
    grid.polygonize();
    ASSERT_GT(grid.mesh.triangles.size(), 100u);

    std::map<std::pair<std::uint32_t, std::uint32_t>, int> directed;
    for (const Triangle& t : grid.mesh.triangles) {
        ++directed[{t.a, t.b}];
        ++directed[{t.b, t.c}];
        ++directed[{t.c, t.a}];
    }
    for (const auto& [side, count] : directed) {
        EXPECT_EQ(count, 1);
        EXPECT_EQ(directed.count({side.second, side.first}), 1u)
            << side.first << "-" << side.second;
    }
    for (std::uint32_t index : usedVertices(grid.mesh)) {
        const GridEdge& e = grid.edges[index];
        EXPECT_NE(e.a->inside, e.b->inside) << "vertex of an edge that is not crossed";
        const Vec3 along = e.b->position - e.a->position;
        const float t =
            dot(grid.mesh.vertices[index].position - e.a->position, along) / lengthSquared(along);
        EXPECT_GE(t, 0.0f);
        EXPECT_LE(t, 1.0f);
    }
}

TEST(Polygonizer, SecondFrameWithoutChangeRepeatsTheSurfaceInTheSameStorage) {
    Polygonizer grid(1.0f, 10, 6.0f, grey);
    fillBalls(grid, {{{0, 0, 0}, 1.0f}});
    grid.polygonize();
    const std::vector<Triangle> first(grid.mesh.triangles);
    const std::vector<Vertex> vertices(grid.mesh.vertices);
    const Triangle* storage = grid.mesh.triangles.data();
    grid.polygonize();
    EXPECT_EQ(grid.mesh.triangles.data(), storage);
    ASSERT_EQ(grid.mesh.triangles.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(grid.mesh.triangles[i].a, first[i].a);
        EXPECT_EQ(grid.mesh.triangles[i].b, first[i].b);
        EXPECT_EQ(grid.mesh.triangles[i].c, first[i].c);
    }
    for (std::uint32_t index : usedVertices(grid.mesh)) {
        EXPECT_EQ(grid.mesh.vertices[index].position, vertices[index].position);
        EXPECT_EQ(grid.mesh.vertices[index].normal, vertices[index].normal);
    }
}

// The polygonizer renormalises only the vertices in use; every vertex must
// still end each frame exactly as Mesh::computeNormals would leave it, also
// one whose edge the surface left since the frame before.
TEST(Polygonizer, NormalsOfEveryVertexMatchAFullComputeNormalsFrameAfterFrame) {
    Polygonizer grid(1.0f, 12, 6.0f, grey);
    const std::initializer_list<std::pair<Vec3, float>> frames[] = {
        {{{-0.6f, 0.1f, 0.0f}, 0.8f}, {{0.7f, -0.2f, 0.3f}, 0.6f}},
        {{{0.9f, 0.4f, -0.5f}, 0.3f}},  // a smaller surface elsewhere
        {},                             // nothing at all
        {{{0.0f, 0.0f, 0.0f}, 1.5f}},
    };
    int frame = 0;
    for (const auto& balls : frames) {
        fillBalls(grid, balls);
        grid.polygonize();
        MeshData reference = grid.mesh;
        computeNormals(reference);
        for (std::size_t i = 0; i < reference.vertices.size(); ++i)
            ASSERT_EQ(grid.mesh.vertices[i].normal, reference.vertices[i].normal)
                << "frame " << frame << ", vertex " << i;
        ++frame;
    }
}

// Every frame recomputes each crossed edge's vertex from the current values,
// also for edges that were crossed in the frame before.
TEST(Polygonizer, NextFrameRecomputesVerticesOfEdgesCrossedAgain) {
    Polygonizer grid(1.0f, 12, 6.0f, grey);
    fillBalls(grid, {{{0, 0, 0}, 1.0f}});
    grid.polygonize();
    fillBalls(grid, {{{0.05f, -0.03f, 0.02f}, 1.1f}});
    grid.polygonize();
    ASSERT_FALSE(grid.mesh.triangles.empty());
    for (std::uint32_t index : usedVertices(grid.mesh)) {
        const GridEdge& e = grid.edges[index];
        const float g = (grid.isoLevel - e.b->value) / (e.a->value - e.b->value);
        const Vec3 expected = e.b->position + (e.a->position - e.b->position) * g;
        const Vec3 actual = grid.mesh.vertices[index].position;
        EXPECT_NEAR(actual.x, expected.x, 1e-5f) << index;
        EXPECT_NEAR(actual.y, expected.y, 1e-5f) << index;
        EXPECT_NEAR(actual.z, expected.z, 1e-5f) << index;
    }
}

// Samples made ahead and taken at the tick leave the grid as writing them in
// place and extracting does: the first (when the grid is copied), a smaller
// surface elsewhere, an empty one, ahead after
// in place and after a dropped one, with the threshold moving.
TEST(PolygonizerAhead, TakenSamplesAndSurfaceEqualThoseMadeInPlace) {
    enum class Way { Ahead, InPlace, AfterDropped };
    struct Frame {
        Balls balls;
        float level;
        Way way;
    };
    const Frame frames[] = {
        {{{{-0.6f, 0.1f, 0.0f}, 0.8f}, {{0.7f, -0.2f, 0.3f}, 0.6f}}, 1.0f, Way::Ahead},
        {{{{0.9f, 0.4f, -0.5f}, 0.3f}}, 1.0f, Way::Ahead},
        {{}, 1.0f, Way::Ahead},
        {{{{0.0f, 0.0f, 0.0f}, 1.5f}}, 1.2f, Way::InPlace},
        {{{{0.2f, 0.0f, 0.1f}, 1.4f}}, 0.9f, Way::Ahead},
        {{{{-0.3f, 0.5f, 0.0f}, 1.0f}}, 1.0f, Way::AfterDropped},
        {{{{-0.3f, 0.4f, 0.1f}, 1.0f}}, 1.1f, Way::Ahead},
        {{{{-0.2f, 0.4f, 0.1f}, 1.0f}}, 1.1f, Way::Ahead},
    };
    Polygonizer ahead(1.0f, 12, 6.0f, grey);
    Polygonizer inPlace(1.0f, 12, 6.0f, grey);
    const std::uint32_t side = ahead.pointsPerSide;
    int index = 0;
    for (const Frame& f : frames) {
        inPlace.isoLevel = f.level;
        fillBalls(inPlace, f.balls);
        inPlace.polygonize();
        if (f.way == Way::AfterDropped) {
            ahead.prepareAhead([&](GridPoint* next) {
                fillBallsInto(next, side, 2.0f, {{{0.5f, 0.5f, 0.5f}, 3.0f}});
                return 2.0f;
            });
            ahead.dropAhead();
            EXPECT_FALSE(ahead.aheadReady());
        }
        if (f.way == Way::Ahead) {
            ahead.prepareAhead([&](GridPoint* next) {
                fillBallsInto(next, side, f.level, f.balls);
                return f.level;
            });
            EXPECT_TRUE(ahead.aheadReady());
            ASSERT_TRUE(ahead.takeAhead());
            EXPECT_FALSE(ahead.aheadReady());
        } else {
            EXPECT_FALSE(ahead.takeAhead()) << "nothing ready: nothing taken";
            ahead.isoLevel = f.level;
            fillBalls(ahead, f.balls);
            ahead.polygonize();
        }
        testing::expectSameSurface(ahead, inPlace, "frame " + std::to_string(index++));
    }
}

// While samples are ready, a second prepareAhead() is ignored: what the
// first made is what the tick takes. Samples written in place and announced
// with gridChanged() make those ready void.
TEST(PolygonizerAhead, PrepareWhileReadyKeepsTheFirstAndGridChangedDropsThem) {
    Polygonizer ahead(1.0f, 8, 6.0f, grey);
    Polygonizer inPlace(1.0f, 8, 6.0f, grey);
    const Balls first{{{0.1f, 0.0f, 0.0f}, 1.2f}};
    fillBalls(inPlace, first);
    inPlace.polygonize();
    const std::uint32_t side = ahead.pointsPerSide;
    ahead.prepareAhead([&](GridPoint* next) {
        fillBallsInto(next, side, 1.0f, first);
        return 1.0f;
    });
    bool secondRan = false;
    ahead.prepareAhead([&](GridPoint*) {
        secondRan = true;
        return 1.0f;
    });
    ASSERT_TRUE(ahead.takeAhead());
    EXPECT_FALSE(secondRan);
    testing::expectSameSurface(ahead, inPlace, "after two prepares");

    ahead.prepareAhead([&](GridPoint* next) {
        fillBallsInto(next, side, 1.0f, {{{-0.5f, 0.2f, 0.0f}, 1.0f}});
        return 1.0f;
    });
    const Balls written{{{0.3f, -0.1f, 0.2f}, 0.9f}};
    fillBalls(ahead, written);
    ahead.gridChanged();
    EXPECT_FALSE(ahead.takeAhead()) << "the samples ready were made before the write";
    ahead.polygonize();
    fillBalls(inPlace, written);
    inPlace.polygonize();
    testing::expectSameSurface(ahead, inPlace, "written in place after a prepare");
}

// A ball of strength 1 has its surface at distance 1 / √level.
TEST(Polygonizer, RaisedLevelShrinksTheSurfaceAtTheNextFrame) {
    Polygonizer grid(1.0f, 16, 6.0f, grey);
    fillBalls(grid, {{{0, 0, 0}, 1.0f}});
    auto meanRadius = [&grid] {
        double sum = 0.0;
        const std::set<std::uint32_t> used = usedVertices(grid.mesh);
        for (std::uint32_t index : used)
            sum += std::sqrt(lengthSquared(grid.mesh.vertices[index].position));
        return sum / static_cast<double>(used.size());
    };
    grid.polygonize();
    const double before = meanRadius();
    EXPECT_NEAR(before, 1.0, 0.05);

    // Only the level and the flags change; the values stay.
    grid.isoLevel = 2.0f;
    for (GridPoint& p : grid.points) p.inside = p.value > grid.isoLevel;
    grid.polygonize();
    EXPECT_NEAR(meanRadius(), 1.0 / std::sqrt(2.0), 0.05);
}

}  // namespace
}  // namespace demo
