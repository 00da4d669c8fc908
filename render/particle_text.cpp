#include "render/particle_text.h"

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
    frame.origin = a - 0.5f * ab;  // midpoint of A and B
    frame.origin = frame.origin - 0.66f * ac;
    frame.origin = frame.origin + 0.45f * ad;
    frame.xAxis = unitOf(ab);
    frame.yAxis = unitOf(ac);
    frame.zAxis = 2.0f * unitOf(ad);
    return frame;
}

std::array<float, 16> TextFrame::matrix() const {
    return {xAxis.x, xAxis.y, xAxis.z, 0.0f, yAxis.x, yAxis.y, yAxis.z, 0.0f,
            zAxis.x, zAxis.y, zAxis.z, 0.0f, 0.0f,    0.0f,    0.0f,    1.0f};
}

void ParticleText::render() {
    for (const Vec3* corner : corners)
        if (corner == nullptr) return;  // not placed yet
    const TextFrame frame = textFrame(*corners[0], *corners[1], *corners[2], *corners[3]);
    const std::array<float, 16> m = frame.matrix();
    Device& device = currentDevice();
    device.pushMatrix();
    device.translate(frame.origin);
    device.multiply(m.data());
    OutlineFont::render();
    device.popMatrix();
}

}  // namespace demo
