// The case table against the facts it must satisfy: the published rows we
// know, its totals, and that every case closes its surface consistently.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

#include "base/vec3.h"
#include "sim/grid_cell.h"
#include "sim/marching_cubes_table.h"

namespace demo {
namespace {

using EdgeTriple = std::vector<int>;

// The triangles of row r in the order the polygonizer appends them (reversed).
std::vector<std::array<int, 3>> drawnTriangles(int r) {
    std::vector<std::array<int, 3>> out;
    for (const std::int32_t* t = marchingCubesCases[r] + 1; *t != -1; t += 3)
        out.push_back({t[2], t[1], t[0]});
    return out;
}

bool cornerInside(int r, std::uint32_t corner) {
    return ((r >> corner) & 1) != 0;
}

Vec3 cornerPosition(std::uint32_t corner) {
    const std::uint32_t* o = cellCornerOffsets[corner];
    return {static_cast<float>(o[0]), static_cast<float>(o[1]), static_cast<float>(o[2])};
}

Vec3 edgeMidpoint(int e) {
    return (cornerPosition(cellEdgeCorners[e][0]) + cornerPosition(cellEdgeCorners[e][1])) * 0.5f;
}

// True when the midpoints of cube edges e and f lie in one face of the cube.
bool onOneFace(int e, int f) {
    const Vec3 p = edgeMidpoint(e);
    const Vec3 q = edgeMidpoint(f);
    const float pc[3] = {p.x, p.y, p.z};
    const float qc[3] = {q.x, q.y, q.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (pc[axis] == qc[axis] && (pc[axis] == 0.0f || pc[axis] == 1.0f)) return true;
    }
    return false;
}

TEST(MarchingCubesTable, KnownRows) {
    struct Case {
        int row;
        std::int32_t mask;
        EdgeTriple triangles;
    };
    const Case cases[] = {
        {0, 0x000, {}},          {1, 0x109, {0, 8, 3}}, {3, 0x30a, {1, 8, 3, 9, 8, 1}},
        {254, 0x109, {0, 3, 8}}, {255, 0x000, {}},
    };
    for (const Case& c : cases) {
        const std::int32_t* row = marchingCubesCases[c.row];
        EXPECT_EQ(row[0], c.mask) << "row " << c.row;
        EdgeTriple listed;
        for (const std::int32_t* t = row + 1; *t != -1; ++t) listed.push_back(*t);
        EXPECT_EQ(listed, c.triangles) << "row " << c.row;
    }
}

TEST(MarchingCubesTable, TotalsAndLayout) {
    int total = 0;
    for (int r = 0; r < 256; ++r) {
        const std::int32_t* row = marchingCubesCases[r];
        int count = 0;
        while (count < 16 && row[1 + count] != -1) ++count;
        EXPECT_EQ(count % 3, 0) << "row " << r;
        EXPECT_LE(count / 3, 5) << "row " << r;
        for (int i = 1 + count; i < 17; ++i) EXPECT_EQ(row[i], -1) << "row " << r << " entry " << i;
        total += count / 3;
        EXPECT_EQ(row[0], marchingCubesCases[255 - r][0]) << "row " << r;
    }
    EXPECT_EQ(total, 820);
}

// The mask is exactly the set of edges whose corners differ, and the
// triangles use exactly those edges.
TEST(MarchingCubesTable, MaskIsTheCrossedEdgesAndTrianglesUseThemAll) {
    for (int r = 0; r < 256; ++r) {
        std::int32_t crossed = 0;
        for (int e = 0; e < 12; ++e) {
            if (cornerInside(r, cellEdgeCorners[e][0]) != cornerInside(r, cellEdgeCorners[e][1])) {
                crossed |= 1 << e;
            }
        }
        std::int32_t used = 0;
        for (const auto& t : drawnTriangles(r)) {
            for (int e : t) {
                ASSERT_GE(e, 0);
                ASSERT_LT(e, 12);
                used |= 1 << e;
            }
        }
        EXPECT_EQ(marchingCubesCases[r][0], crossed) << "row " << r;
        EXPECT_EQ(used, crossed) << "row " << r;
    }
}

// Every side of a case's triangles is shared by exactly two of them, walked
// in opposite directions (a consistently wound surface), or lies in a face
// of the cube, where the neighbouring cell continues it.
TEST(MarchingCubesTable, EveryCaseClosesItsSurface) {
    for (int r = 0; r < 256; ++r) {
        std::map<std::pair<int, int>, int> directed;
        for (const auto& t : drawnTriangles(r)) {
            for (int i = 0; i < 3; ++i) ++directed[{t[i], t[(i + 1) % 3]}];
        }
        for (const auto& [side, count] : directed) {
            const auto [e, f] = side;
            EXPECT_EQ(count, 1) << "row " << r << ": side " << e << "-" << f
                                << " walked twice one way";
            const bool reversed = directed.count({f, e}) != 0;
            EXPECT_TRUE(reversed || onOneFace(e, f))
                << "row " << r << ": open side " << e << "-" << f << " inside the cube";
        }
    }
}

// With vertices at the edge midpoints, each drawn triangle faces from the
// inside corners of its edges towards the outside ones.
TEST(MarchingCubesTable, DrawnTrianglesFaceAwayFromTheInside) {
    for (int r = 1; r < 255; ++r) {
        for (const auto& t : drawnTriangles(r)) {
            const Vec3 p0 = edgeMidpoint(t[0]);
            const Vec3 normal = cross(edgeMidpoint(t[1]) - p0, edgeMidpoint(t[2]) - p0);
            Vec3 outward;
            for (int e : t) {
                const std::uint32_t a = cellEdgeCorners[e][0];
                const std::uint32_t b = cellEdgeCorners[e][1];
                outward += cornerInside(r, a) ? cornerPosition(b) - cornerPosition(a)
                                              : cornerPosition(a) - cornerPosition(b);
            }
            EXPECT_GT(dot(normal, outward), 0.0f) << "row " << r;
        }
    }
}

}  // namespace
}  // namespace demo
