/*
 * Compares two grids step by step: sample count, samples, threshold, slab ends, triangles, then
 * vertices. The first mismatch ends the comparison and supplies the failure message, to which the
 * caller's text is added. Values are compared exactly, with no tolerance.
 */
#include "tests/support/same_surface.h"

#include <gtest/gtest.h>

#include <vector>

namespace demo::testing {

namespace {

::testing::AssertionResult sameSurface(const Polygonizer& a, const Polygonizer& b) {
    if (a.points.size() != b.points.size()) return ::testing::AssertionFailure() << "grid sizes";
    for (std::size_t i = 0; i < a.points.size(); ++i) {
        if (a.points[i].value != b.points[i].value || a.points[i].inside != b.points[i].inside)
            return ::testing::AssertionFailure() << "sample of point " << i;
    }
    if (a.isoLevel != b.isoLevel) return ::testing::AssertionFailure() << "threshold";
    if (a.slabEnds() != b.slabEnds()) return ::testing::AssertionFailure() << "slab ends";
    const std::vector<Triangle>& ta = a.mesh.triangles;
    const std::vector<Triangle>& tb = b.mesh.triangles;
    // The counts must agree before the loop below indexes both lists with the same i.
    if (ta.size() != tb.size())
        return ::testing::AssertionFailure() << ta.size() << " triangles, not " << tb.size();
    // Marks the vertices that triangles refer to. Filling it from ta alone is enough, because each
    // triangle of tb has matched by then.
    std::vector<bool> used(a.mesh.vertices.size());
    for (std::size_t i = 0; i < ta.size(); ++i) {
        if (ta[i].a != tb[i].a || ta[i].b != tb[i].b || ta[i].c != tb[i].c)
            return ::testing::AssertionFailure() << "triangle " << i;
        used[ta[i].a] = used[ta[i].b] = used[ta[i].c] = true;
    }
    for (std::size_t k = 0; k < used.size(); ++k) {
        const Vertex& va = a.mesh.vertices[k];
        const Vertex& vb = b.mesh.vertices[k];
        // Unused vertices may keep old positions; their normals are zero.
        if (va.normal != vb.normal)
            return ::testing::AssertionFailure() << "normal of vertex " << k;
        // Position and colour count only for vertices in use: if the one triangle is 0, 1, 2,
        // vertex 3 may lie elsewhere in b, though its normal must still match.
        if (used[k] && (va.position != vb.position || va.colour != vb.colour))
            return ::testing::AssertionFailure() << "position or colour of vertex " << k;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

void expectSameSurface(const Polygonizer& actual, const Polygonizer& expected,
                       const std::string& what) {
    EXPECT_TRUE(sameSurface(actual, expected)) << what;
}

}  // namespace demo::testing
