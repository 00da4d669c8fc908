#pragma once
// Color4: red, green, blue and alpha, each 0..1.

namespace demo {

struct Color4 {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color4&) const = default;
};

}  // namespace demo
