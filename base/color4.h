#pragma once
// Color4: red, green, blue and alpha, each 0..1, and the blend between two.

namespace demo {

struct Color4 {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color4&) const = default;
};

/// a + (b − a) × w on all four channels: a at w = 0, b at w = 1.
constexpr Color4 lerp(const Color4& a, const Color4& b, float w) {
    return {a.r + (b.r - a.r) * w, a.g + (b.g - a.g) * w, a.b + (b.b - a.b) * w,
            a.a + (b.a - a.a) * w};
}

}  // namespace demo
