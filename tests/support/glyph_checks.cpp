/*
 * Measures an indexed triangle mesh of a glyph and lists where it breaks the rules of a closed,
 * outward-facing solid. Triangles are sorted into front, back and wall by a stored normal, and the
 * area and coverage functions build on that sorting. Front faces and walls yield the filled area
 * independently, so a test can hold one against the other. geometryFaults uses the front faces in
 * turn to tell on which side of a wall the glyph lies.
 */
#include "tests/support/glyph_checks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace demo::testing {

namespace {

// Three consecutive indices make a triangle, so triangle 2 reads indices 6, 7 and 8. The caller
// keeps t below triangleCount and corner within 0 to 2.
const Vec3& position(const GlyphShape& s, std::size_t t, int corner) {
    return s.vertices[s.indices[3 * t + corner]].position;
}
const Vec3& normal(const GlyphShape& s, std::size_t t, int corner) {
    return s.vertices[s.indices[3 * t + corner]].normal;
}
std::size_t triangleCount(const GlyphShape& s) {
    return s.indices.size() / 3;
}

// The z component of the cross product: positive when b points counter-clockwise from a, as
// cross2(1, 0, 0, 1) = 1.
double cross2(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

double xyArea(const Vec3& a, const Vec3& b, const Vec3& c) {
    return 0.5 * cross2(b.x - a.x, b.y - a.y, c.x - a.x, c.y - a.y);
}

bool inTriangle(Point2 p, const Vec3& a, const Vec3& b, const Vec3& c) {
    const double d1 = cross2(b.x - a.x, b.y - a.y, p.x - a.x, p.y - a.y);
    const double d2 = cross2(c.x - b.x, c.y - b.y, p.x - b.x, p.y - b.y);
    const double d3 = cross2(a.x - c.x, a.y - c.y, p.x - c.x, p.y - c.y);
    // Accepting either sign makes the test independent of winding. A zero counts for both, so
    // points on an edge are inside.
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

}  // namespace

Part partOf(const GlyphShape& shape, std::size_t triangle) {
    // Face normals point along z and wall normals lie across it, so 0.5 leaves room for rounding
    // either way.
    const float nz = normal(shape, triangle, 0).z;
    return nz > 0.5f ? Part::Front : nz < -0.5f ? Part::Back : Part::Wall;
}

double signedArea(const GlyphShape& shape, Part part) {
    double sum = 0.0;
    for (std::size_t t = 0; t < triangleCount(shape); ++t)
        if (partOf(shape, t) == part)
            sum += xyArea(position(shape, t, 0), position(shape, t, 1), position(shape, t, 2));
    return sum;
}

// Sums the shoelace terms of the walls' front edges, which need no order because each term depends
// on its own edge alone. Walls of a hole run the other way round and subtract: a unit square with
// a 0.5 by 0.5 hole gives 1 - 0.25 = 0.75.
double wallEnclosedArea(const GlyphShape& shape) {
    double sum = 0.0;
    for (std::size_t t = 0; t < triangleCount(shape); ++t) {
        if (partOf(shape, t) != Part::Wall) continue;
        std::vector<Vec3> front;
        for (int k = 0; k < 3; ++k)
            if (position(shape, t, k).z == 0.0f) front.push_back(position(shape, t, k));
        if (front.size() != 2) continue;  // the wall's other triangle holds the back edge
        // The direction comes from the winding, not the stored normals; geometryFaults checks that
        // the two agree.
        const Vec3 n = cross(position(shape, t, 1) - position(shape, t, 0),
                             position(shape, t, 2) - position(shape, t, 0));
        Vec3 from = front[0], to = front[1];
        // Travel with the outward normal on the left: the glyph lies on the right.
        if (cross2(to.x - from.x, to.y - from.y, n.x, n.y) < 0) std::swap(from, to);
        sum += 0.5 * cross2(from.x, from.y, to.x, to.y);
    }
    return -sum;  // material on the right runs clockwise round the filled area
}

bool frontCovers(const GlyphShape& shape, Point2 p) {
    for (std::size_t t = 0; t < triangleCount(shape); ++t)
        if (partOf(shape, t) == Part::Front &&
            inTriangle(p, position(shape, t, 0), position(shape, t, 1), position(shape, t, 2)))
            return true;
    return false;
}

std::vector<std::string> geometryFaults(const GlyphShape& shape) {
    std::vector<std::string> faults;
    const auto fault = [&](std::size_t t, const char* what) {
        std::ostringstream text;
        const Vec3& p = position(shape, t, 0);
        text << "triangle " << t << " at (" << p.x << ", " << p.y << ", " << p.z << "): " << what;
        faults.push_back(text.str());
    };
    constexpr float kStep = 0.0005f;  // em; bold strokes are far wider
    for (std::size_t t = 0; t < triangleCount(shape); ++t) {
        const Vec3& a = position(shape, t, 0);
        const Vec3& b = position(shape, t, 1);
        const Vec3& c = position(shape, t, 2);
        const Vec3 faceNormal = cross(b - a, c - a);
        if (lengthSquared(faceNormal) == 0.0f) continue;  // a sliver adds nothing
        // All three corners are tested, so one triangle can add several faults.
        for (int k = 0; k < 3; ++k)
            if (dot(faceNormal, normal(shape, t, k)) <= 0.0f) fault(t, "winds against its normal");
        const Part part = partOf(shape, t);
        for (const Vec3* v : {&a, &b, &c}) {
            if (v->z != 0.0f && v->z != -kGlyphDepth) fault(t, "vertex off the two faces");
            if (part == Part::Front && v->z != 0.0f) fault(t, "front vertex not at z = 0");
            if (part == Part::Back && v->z != -kGlyphDepth) fault(t, "back vertex not at z = -0.2");
        }
        if (part == Part::Front && xyArea(a, b, c) < 0.0) fault(t, "front winds clockwise from +z");
        if (part != Part::Wall) continue;
        // Step off the middle of the wall's front edge (walls join the faces there).
        std::vector<const Vec3*> front;
        for (const Vec3* v : {&a, &b, &c})
            if (v->z == 0.0f) front.push_back(v);
        if (front.size() != 2) continue;
        // Scales the normal's xy part to unit length, so that kStep is the distance moved whatever
        // the triangle's size.
        const float r = 1.0f / std::sqrt(faceNormal.x * faceNormal.x + faceNormal.y * faceNormal.y);
        const Point2 mid{(front[0]->x + front[1]->x) / 2, (front[0]->y + front[1]->y) / 2};
        const Point2 out{mid.x + kStep * faceNormal.x * r, mid.y + kStep * faceNormal.y * r};
        const Point2 in{mid.x - kStep * faceNormal.x * r, mid.y - kStep * faceNormal.y * r};
        if (frontCovers(shape, out)) fault(t, "wall faces into the glyph");
        if (!frontCovers(shape, in)) fault(t, "wall has no glyph behind it");
    }
    return faults;
}

Bounds boundsOf(const GlyphShape& shape) {
    constexpr float kBig = std::numeric_limits<float>::max();
    // Starting from the opposite extremes lets the first vertex replace every bound. A shape
    // without vertices keeps these values, with each minimum above its maximum.
    Bounds b{kBig, kBig, kBig, -kBig, -kBig, -kBig};
    for (const GlyphVertex& v : shape.vertices) {
        b.minX = std::min(b.minX, v.position.x);
        b.minY = std::min(b.minY, v.position.y);
        b.minZ = std::min(b.minZ, v.position.z);
        b.maxX = std::max(b.maxX, v.position.x);
        b.maxY = std::max(b.maxY, v.position.y);
        b.maxZ = std::max(b.maxZ, v.position.z);
    }
    return b;
}

}  // namespace demo::testing
