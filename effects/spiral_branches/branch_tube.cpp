/*
 * Builds a tapering tube mesh in two stages. centreLine() chains random Hermite segments and
 * samples position and slope at the same ticks; the constructor then sets a ring of vertices
 * across the slope at each sample and stitches neighbouring rings together. One number n serves as
 * both ring count and points per ring, so vertex k of ring j sits at index j × n + k, which the
 * triangle loop relies on.
 */
#include "effects/spiral_branches/branch_tube.h"

#include <cassert>
#include <cmath>

#include "base/angles.h"
#include "sim/fast_math.h"
#include "sim/hermite_curve.h"
#include "sim/min_std_random.h"
#include "sim/sequence_curve.h"

namespace demo {

namespace {

/// A sideways offset: random value r in (0, 1) mapped onto −half .. +half
/// through single-precision constants (scale = 2 × half / 200).
float sideways(double r, float scale, float half) {
    // With half = 0.33333334 and its scale, r = 0.5 lands on about 0 and r = 0.75 on about 0.167.
    return static_cast<float>(r * 200.0 * scale - half);
}

/// v scaled to about unit length with the fast inverse square root.
Vec3 fastNormalised(const Vec3& v) {
    const double s = fastInverseSqrt(lengthSquared(v));
    return {static_cast<float>(v.x * s), static_cast<float>(v.y * s), static_cast<float>(v.z * s)};
}

}  // namespace

std::vector<BranchTube::RingFrame> BranchTube::centreLine(float tubeLength,
                                                          std::uint32_t sweepTicks,
                                                          std::uint32_t segmentCount) {
    assert(segmentCount >= 1 && "BranchTube: segmentCount must be at least 1");
    MinStdRandom random;
    random.seed(123456789);
    // The division is whole-numbered: 30 sweep ticks over 8 segments give 3 + 1 = 4 samples each,
    // so n = 32.
    const std::uint32_t ticks = segmentTicks(sweepTicks, segmentCount);

    // The segments must outlive the sequences that point at them.
    std::vector<HermiteCurve> pathSegments;
    std::vector<HermiteTangentCurve> slopeSegments;
    // The sequences store pointers to these elements, so the full capacity is reserved first; a
    // reallocation during the loop would leave them dangling.
    pathSegments.reserve(segmentCount);
    slopeSegments.reserve(segmentCount);
    SequenceCurve path;
    SequenceCurve slope;

    Vec3 p0{0.0f, 0.0f, 0.0f};
    Vec3 t0{0.0f, 1.0f, 0.0f};
    for (std::uint32_t s = 1; s <= segmentCount; ++s) {
        Vec3 p1;
        Vec3 t1;
        // Four draws are made per segment, in the order p1.x, p1.z, t1.x, t1.z; changing that
        // order changes the shape of the tube.
        p1.x = sideways(random.next(), 0.0033333334f, 0.33333334f);
        p1.y = static_cast<float>(s) * tubeLength / static_cast<float>(segmentCount);
        p1.z = sideways(random.next(), 0.0033333334f, 0.33333334f);
        t1.x = sideways(random.next(), 0.00125f, 0.125f);
        t1.y = 1.0f;
        t1.z = sideways(random.next(), 0.00125f, 0.125f);
        // Path and slope segments get the same ends and length, so tick j means the same place on
        // both sequences.
        pathSegments.emplace_back(p0, t0, p1, t1, ticks);
        slopeSegments.emplace_back(p0, t0, p1, t1, ticks);
        path.append(&pathSegments.back(), ticks);
        slope.append(&slopeSegments.back(), ticks);
        // The next segment starts with this one's end point and tangent, which keeps the line free
        // of gaps and kinks.
        p0 = p1;
        t0 = t1;
    }

    const std::uint32_t n = segmentCount * ticks;
    std::vector<RingFrame> frames(n);
    // Ticks run from 0 to n − 1, so the end of the last segment, at tick n, is not sampled.
    for (std::uint32_t j = 0; j < n; ++j) {
        path.evaluate(frames[j].centre, j);
        slope.evaluate(frames[j].tangent, j);
    }
    return frames;
}

BranchTube::BranchTube(float baseRadius, float tubeLength, const Color4& colour,
                       std::uint32_t sweepTicks, std::uint32_t segmentCount) {
    const std::vector<RingFrame> frames = centreLine(tubeLength, sweepTicks, segmentCount);
    const auto n = static_cast<std::uint32_t>(frames.size());
    const float count = static_cast<float>(n);

    vertices.reserve(static_cast<std::size_t>(n) * n);
    for (std::uint32_t j = 0; j < n; ++j) {
        const RingFrame& frame = frames[j];
        // Both axes are crossed before either is scaled, so side2 takes one
        // rounding of the inverse square root, not two.
        const Vec3 across = cross(kFrameReference - frame.centre, frame.tangent);
        // The cross product makes side1 perpendicular to the tangent, and side2 is perpendicular
        // to both, so the ring lies square to the centre line.
        const Vec3 side1 = fastNormalised(across);
        const Vec3 side2 = fastNormalised(cross(across, frame.tangent));
        // For n = 32 and baseRadius 0.64 the radius falls from 0.64 at j = 0 to 0.02 at j = 31.
        const float ringRadius = baseRadius * static_cast<float>(n - j) / count;
        for (std::uint32_t k = 0; k < n; ++k) {
            const float a = static_cast<float>(k) * kTwoPi / count;
            Vertex vertex;
            vertex.position =
                frame.centre + (side1 * std::cos(a) + side2 * std::sin(a)) * ringRadius;
            vertex.colour = colour;
            vertices.push_back(vertex);
        }
    }

    // Each ring joins the next with two triangles per point, facing outwards.
    triangles.reserve(n == 0 ? 0 : static_cast<std::size_t>(n - 1) * n * 2);
    // Written as j + 1 < n because n − 1 would wrap round for an unsigned n of 0.
    for (std::uint32_t j = 0; j + 1 < n; ++j) {
        for (std::uint32_t k = 0; k < n; ++k) {
            // The last point joins back to point 0, so no seam vertex is stored twice: for n = 32,
            // k = 31 in ring 0 gives {31, 63, 0} and {32, 0, 63}.
            const std::uint32_t k1 = (k + 1) % n;
            const std::uint32_t here = j * n;
            const std::uint32_t next = (j + 1) * n;
            triangles.push_back({here + k, next + k, here + k1});
            triangles.push_back({next + k1, here + k1, next + k});
        }
    }
    computeNormals();
}

}  // namespace demo
