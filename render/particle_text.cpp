/*
 * Draws a line of text in a frame spanned by four moving corners. Each picture reads the corners,
 * blends them with the kept ones where needed, builds the frame from the result and draws the font
 * inside it.
 */
#include "render/particle_text.h"

#include "base/lerp.h"
#include "render/device.h"
#include "sim/fast_math.h"

namespace demo {

namespace {

/// v scaled to about unit length with the fast inverse square root.
Vec3 unitOf(const Vec3& v) {
    return v * static_cast<float>(fastInverseSqrt(lengthSquared(v)));
}

}  // namespace

TextFrame textFrame(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    const Vec3 ab = a - b;
    const Vec3 ac = a - c;
    const Vec3 ad = a - d;
    TextFrame frame;
    // For A (2, 2, 0), B (0, 2, 0), C (2, 0, 0), D (2, 2, -2) the origin goes from (1, 2, 0) to
    // (1, 0.68, 0), then (1, 0.68, 0.9).
    frame.origin = a - 0.5f * ab;  // midpoint of A and B
    frame.origin = frame.origin - 0.66f * ac;
    frame.origin = frame.origin + 0.45f * ad;
    frame.xAxis = unitOf(ab);
    frame.yAxis = unitOf(ac);
    // Twice unit length, so the text's depth is doubled.
    frame.zAxis = 2.0f * unitOf(ad);
    return frame;
}

std::array<float, 16> TextFrame::matrix() const {
    // Column by column, as GL reads matrices; the translation stays zero because render() applies
    // the origin separately.
    return {xAxis.x, xAxis.y, xAxis.z, 0.0f, yAxis.x, yAxis.y, yAxis.z, 0.0f,
            zAxis.x, zAxis.y, zAxis.z, 0.0f, 0.0f,    0.0f,    0.0f,    1.0f};
}

void ParticleText::keepCorners() {
    std::array<Vec3, 4> now;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i] == nullptr) return;  // not placed yet
        now[i] = *corners[i];
    }
    keptCorners.keep(now);
}

void ParticleText::render() {
    std::array<Vec3, 4> at;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        if (corners[i] == nullptr) return;  // not placed yet
        at[i] = *corners[i];
    }
    if (keptCorners.blends()) {
        const float w = currentBlend().alpha;
        // At alpha 0.25, a coordinate kept at 1 and now 3 is drawn at 1.5.
        for (std::size_t i = 0; i < at.size(); ++i) at[i] = lerp(keptCorners.value[i], at[i], w);
    }
    const TextFrame frame = textFrame(at[0], at[1], at[2], at[3]);
    const std::array<float, 16> m = frame.matrix();
    Device& device = currentDevice();
    // OutlineFont::render leaves the modelview moved, so it is saved here and restored after.
    device.pushMatrix();
    device.translate(frame.origin);
    device.multiply(m.data());
    OutlineFont::render();
    device.popMatrix();
}

}  // namespace demo
