#pragma once
#include <cstdint>

namespace demo {

/// Estimate of 1/√x for x ≥ 0: the bit-trick guess and one Newton step,
/// relative error below 0.18 %. fastInverseSqrt(0) ≈ 1.98e19, finite, so a
/// zero vector scaled by it stays zero.
/// (std::bit_cast's builtin: the web build's C++ library has no std::bit_cast.)
inline double fastInverseSqrt(float x) {
    const std::uint32_t i = 0x5f3759dfu - (__builtin_bit_cast(std::uint32_t, x) >> 1);
    const double y = __builtin_bit_cast(float, i);
    return y * (1.5 - 0.5 * static_cast<double>(x) * y * y);
}

}  // namespace demo
