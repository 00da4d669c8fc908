#include "platform/glyphs/glyph_extrusion.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdint>
#include <deque>

// The calling convention of GLU callbacks and the type gluTessCallback
// takes: Mesa's names, or those of Windows' glu32 header.
#ifdef _WIN32
#define GLU_CALLBACK CALLBACK
using TessCallback = void(CALLBACK*)();
#else
#define GLU_CALLBACK GLAPIENTRY
using TessCallback = _GLUfuncptr;
#endif

namespace demo {

namespace {

// A point handed to the tessellator; the address must stay put until the
// polygon ends, hence the deque.
struct TessPoint {
    GLdouble xyz[3];
    std::uint32_t index;  // position among all points, contour points first
};

struct Tessellation {
    std::deque<TessPoint> points;
    std::vector<std::uint32_t> triangles;  // indices of points, counter-clockwise from +z
    bool failed = false;

    TessPoint* add(double x, double y) {
        points.push_back({{x, y, 0.0}, static_cast<std::uint32_t>(points.size())});
        return &points.back();
    }
};

void GLU_CALLBACK onVertex(void* vertex, void* polygon) {
    static_cast<Tessellation*>(polygon)->triangles.push_back(
        static_cast<TessPoint*>(vertex)->index);
}

void GLU_CALLBACK onCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4],
                            void** out, void* polygon) {
    *out = static_cast<Tessellation*>(polygon)->add(coords[0], coords[1]);
}

void GLU_CALLBACK onError(GLenum /*error*/, void* polygon) {
    static_cast<Tessellation*>(polygon)->failed = true;
}

// With an edge-flag callback the tessellator hands out separate triangles only.
void GLU_CALLBACK onEdgeFlag(GLboolean /*flag*/, void* /*polygon*/) {}
void GLU_CALLBACK onBegin(GLenum /*type*/, void* /*polygon*/) {}

template <typename F>
void setCallback(GLUtesselator* tess, GLenum which, F* callback) {
    gluTessCallback(tess, which, reinterpret_cast<TessCallback>(callback));
}

/// Fills the area the contours enclose; false if the tessellator fails.
bool tessellate(const std::vector<Contour>& contours, FillRule rule, Tessellation& result) {
    GLUtesselator* tess = gluNewTess();
    if (tess == nullptr) return false;
    setCallback(tess, GLU_TESS_BEGIN_DATA, &onBegin);
    setCallback(tess, GLU_TESS_VERTEX_DATA, &onVertex);
    setCallback(tess, GLU_TESS_COMBINE_DATA, &onCombine);
    setCallback(tess, GLU_TESS_ERROR_DATA, &onError);
    setCallback(tess, GLU_TESS_EDGE_FLAG_DATA, &onEdgeFlag);
    gluTessProperty(tess, GLU_TESS_WINDING_RULE,
                    rule == FillRule::NonZero ? GLU_TESS_WINDING_NONZERO : GLU_TESS_WINDING_ODD);
    gluTessNormal(tess, 0.0, 0.0, 1.0);  // triangles come out counter-clockwise seen from +z
    gluTessBeginPolygon(tess, &result);
    for (const Contour& contour : contours) {
        gluTessBeginContour(tess);
        for (const Point2& p : contour) {
            TessPoint* point = result.add(p.x, p.y);
            gluTessVertex(tess, point->xyz, point);
        }
        gluTessEndContour(tess);
    }
    gluTessEndPolygon(tess);
    gluDeleteTess(tess);
    return !result.failed && result.triangles.size() % 3 == 0;
}

std::uint32_t addVertex(GlyphShape& shape, float x, float y, float z, const Vec3& normal) {
    shape.vertices.push_back({Vec3{x, y, z}, normal});
    return static_cast<std::uint32_t>(shape.vertices.size() - 1);
}

void addTriangle(GlyphShape& shape, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    shape.indices.insert(shape.indices.end(), {a, b, c});
}

/// Front face at z = 0 and its mirror, the back face at z = −kGlyphDepth.
void addFaces(const Tessellation& tess, GlyphShape& shape) {
    const auto first = static_cast<std::uint32_t>(shape.vertices.size());
    const auto count = static_cast<std::uint32_t>(tess.points.size());
    for (const TessPoint& p : tess.points)
        addVertex(shape, static_cast<float>(p.xyz[0]), static_cast<float>(p.xyz[1]), 0.0f,
                  Vec3{0.0f, 0.0f, 1.0f});
    for (const TessPoint& p : tess.points)
        addVertex(shape, static_cast<float>(p.xyz[0]), static_cast<float>(p.xyz[1]), -kGlyphDepth,
                  Vec3{0.0f, 0.0f, -1.0f});
    const std::vector<std::uint32_t>& t = tess.triangles;
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        addTriangle(shape, first + t[i], first + t[i + 1], first + t[i + 2]);
        addTriangle(shape, first + count + t[i], first + count + t[i + 2],
                    first + count + t[i + 1]);
    }
}

/// Outward unit normal of the wall along a → b.
Vec3 wallNormal(Point2 a, Point2 b, FilledSide side) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float r = 1.0f / std::sqrt(dx * dx + dy * dy);
    return side == FilledSide::Right ? Vec3{-dy * r, dx * r, 0.0f} : Vec3{dy * r, -dx * r, 0.0f};
}

/// The quad strip of side walls along one closed contour. Where the wall
/// turns gently the two segments share vertices with a blended normal.
void addWalls(const Contour& contour, FilledSide side, GlyphShape& shape) {
    const std::size_t n = contour.size();
    std::vector<Vec3> normals(n);  // normals[i]: segment i → i + 1
    for (std::size_t i = 0; i < n; ++i)
        normals[i] = wallNormal(contour[i], contour[(i + 1) % n], side);
    const float smooth = std::cos(kSmoothWallAngle);

    // At point i: the front vertex that ends segment i − 1 and the one that
    // starts segment i (equal at a smooth turn); each back vertex follows its front one.
    std::vector<std::uint32_t> ending(n), starting(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3& before = normals[(i + n - 1) % n];
        const Vec3& after = normals[i];
        const Point2 p = contour[i];
        if (dot(before, after) >= smooth) {
            Vec3 blend = before + after;
            blend *= 1.0f / std::sqrt(lengthSquared(blend));
            ending[i] = starting[i] = addVertex(shape, p.x, p.y, 0.0f, blend);
            addVertex(shape, p.x, p.y, -kGlyphDepth, blend);
        } else {
            ending[i] = addVertex(shape, p.x, p.y, 0.0f, before);
            addVertex(shape, p.x, p.y, -kGlyphDepth, before);
            starting[i] = addVertex(shape, p.x, p.y, 0.0f, after);
            addVertex(shape, p.x, p.y, -kGlyphDepth, after);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t a0 = starting[i], a1 = a0 + 1;          // front, back at i
        const std::uint32_t b0 = ending[(i + 1) % n], b1 = b0 + 1;  // front, back at i + 1
        if (side == FilledSide::Right) {
            addTriangle(shape, a0, b0, a1);
            addTriangle(shape, b0, b1, a1);
        } else {
            addTriangle(shape, a0, a1, b0);
            addTriangle(shape, b0, a1, b1);
        }
    }
}

}  // namespace

bool extrudeContours(std::vector<Contour> contours, FillRule rule, FilledSide side,
                     GlyphShape& shape) {
    std::erase_if(contours, [](Contour& c) { return !tidyContour(c); });
    if (contours.empty()) return true;
    Tessellation tess;
    if (!tessellate(contours, rule, tess)) return false;
    addFaces(tess, shape);
    for (const Contour& contour : contours) addWalls(contour, side, shape);
    return true;
}

}  // namespace demo
