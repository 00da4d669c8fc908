// Baked glyph tables back into solids: the layout of glyph_extrusion.cpp
// replayed from stored values, nothing computed.
#include <vector>

#include "platform/glyphs/baked_faces.h"

namespace demo {

namespace {

/// Reads a face's streams in turn; any read past an end marks it failed and
/// gives zeros.
class Streams {
  public:
    explicit Streams(const BakedFace& face) : face(face) {}

    // The position moves only on a successful read, so it never passes the stream's end and can be
    // compared with its size afterwards.
    float bits(std::span<const std::uint32_t> stream, std::size_t& at) {
        if (at >= stream.size()) return fail();
        return floatFromBits(stream[at++]);
    }
    template <typename T>
    unsigned entry(std::span<const T> stream, std::size_t& at) {
        if (at >= stream.size()) return static_cast<unsigned>(fail());
        return stream[at++];
    }
    Vec3 wallNormal() {
        const float x = bits(face.wallNormals, normal);
        const float y = bits(face.wallNormals, normal);
        return Vec3{x, y, bits(face.wallNormals, normal)};
    }

    // Held by reference: the face must outlive this reader.
    const BakedFace& face;
    // Next entry to read in each stream. They run on from glyph to glyph, so one reader must serve
    // the whole face, in table order.
    std::size_t contour = 0, point = 0, triangle = 0, corner = 0, normal = 0;
    bool failed = false;

  private:
    float fail() {
        failed = true;
        return 0.0f;
    }
};

Vec3 vec3(const std::uint32_t (&bits)[3]) {
    return Vec3{floatFromBits(bits[0]), floatFromBits(bits[1]), floatFromBits(bits[2])};
}

std::uint32_t addVertex(GlyphShape& shape, float x, float y, float z, const Vec3& normal) {
    shape.vertices.push_back({Vec3{x, y, z}, normal});
    return static_cast<std::uint32_t>(shape.vertices.size() - 1);
}

void addTriangle(GlyphShape& shape, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    shape.indices.insert(shape.indices.end(), {a, b, c});
}

/// One glyph from the streams: front and back faces, then the walls of each
/// contour, in the order glyph_extrusion.cpp builds them.
void decodeGlyph(const BakedGlyph& glyph, Streams& in, GlyphShape& shape) {
    const BakedFace& face = in.face;
    const float frontZ = floatFromBits(face.frontZ);
    const float backZ = floatFromBits(face.backZ);
    shape.advance = floatFromBits(glyph.advance);

    const std::uint32_t m = glyph.points;
    // Kept aside because each point is used up to three times: front face, back face and wall.
    std::vector<float> xy(2 * std::size_t{m});
    for (float& v : xy) v = in.bits(face.points, in.point);
    // The shape starts empty, so front vertices get indices 0 to m − 1 and back ones m to 2m − 1.
    // The triangles below rely on it.
    for (std::uint32_t j = 0; j < m; ++j)
        addVertex(shape, xy[2 * j], xy[2 * j + 1], frontZ, vec3(face.frontNormal));
    for (std::uint32_t j = 0; j < m; ++j)
        addVertex(shape, xy[2 * j], xy[2 * j + 1], backZ, vec3(face.backNormal));
    for (unsigned t = 0; t < glyph.triangles; ++t) {
        std::uint32_t v[3];
        for (std::uint32_t& i : v) {
            i = in.entry(face.triangles, in.triangle);
            // The loop carries on with 0 in place of a bad index; the failed flag makes
            // decodeBakedFace drop the whole face.
            if (i >= m) {
                in.failed = true;
                i = 0;
            }
        }
        addTriangle(shape, v[0], v[1], v[2]);
        // Swapping the last two corners turns the back triangle to face outward: with m = 4, front
        // 0, 1, 2 gives back 4, 6, 5.
        addTriangle(shape, m + v[0], m + v[2], m + v[1]);
    }

    std::uint32_t first = 0;  // the contour's first point among the face points
    for (unsigned c = 0; c < glyph.contours; ++c) {
        const std::uint32_t n = in.entry(face.contourLengths, in.contour);
        // Checked before the walls read xy, which holds just m points. With m = 10 and first = 6,
        // a contour of 5 is refused.
        if (first + n > m) {
            in.failed = true;
            return;
        }
        // At point i: the front vertex ending segment i − 1 and the one
        // starting segment i; each back vertex follows its front one.
        std::vector<std::uint32_t> ending(n), starting(n);
        for (std::uint32_t i = 0; i < n; ++i) {
            const float x = xy[2 * (first + i)], y = xy[2 * (first + i) + 1];
            // One normal serves both neighbouring segments at a smooth point, which then share a
            // vertex pair; a sharp point gets a pair for each. The normals are stored in this
            // order, before and then after.
            if (in.entry(face.corners, in.corner) == 0) {
                const Vec3 normal = in.wallNormal();
                ending[i] = starting[i] = addVertex(shape, x, y, frontZ, normal);
                addVertex(shape, x, y, backZ, normal);
            } else {
                const Vec3 before = in.wallNormal();
                ending[i] = addVertex(shape, x, y, frontZ, before);
                addVertex(shape, x, y, backZ, before);
                const Vec3 after = in.wallNormal();
                starting[i] = addVertex(shape, x, y, frontZ, after);
                addVertex(shape, x, y, backZ, after);
            }
        }
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t a0 = starting[i], a1 = a0 + 1;
            // The remainder closes the contour: with n = 4, the wall from point 3 ends at point 0.
            const std::uint32_t b0 = ending[(i + 1) % n], b1 = b0 + 1;
            // Both branches split the same wall quad in two; the corner order is reversed so that
            // the walls face outward for either contour direction.
            if (glyph.filledSide == 0) {
                addTriangle(shape, a0, b0, a1);
                addTriangle(shape, b0, b1, a1);
            } else {
                addTriangle(shape, a0, a1, b0);
                addTriangle(shape, b0, a1, b1);
            }
        }
        // Points left after the last contour are the tessellator's own and get no wall.
        first += n;
    }
}

}  // namespace

std::unique_ptr<OutlineFace> decodeBakedFace(const BakedFace& face) {
    auto result = std::make_unique<OutlineFace>();
    result->source = face.source;
    Streams in(face);
    int previous = -1;
    for (const BakedGlyph& glyph : face.glyphs) {
        // Starting previous at −1 lets code 0 through, while a repeated or out-of-order code is
        // refused. The upper bound protects the index into glyphs.
        if (glyph.code >= kGlyphCount || glyph.code <= previous) return nullptr;
        previous = glyph.code;
        decodeGlyph(glyph, in, result->glyphs[glyph.code]);
        if (in.failed) return nullptr;
    }
    // Entries left over mean that the glyphs' counts disagree with the tables, even though no read
    // failed, so each stream must be used up exactly.
    const bool allRead = in.contour == face.contourLengths.size() &&
                         in.point == face.points.size() && in.triangle == face.triangles.size() &&
                         in.corner == face.corners.size() && in.normal == face.wallNormals.size();
    return allRead ? std::move(result) : nullptr;
}

}  // namespace demo
